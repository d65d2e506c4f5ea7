#pragma once
// Finds parsed objects by id. Writers count ids up from 1, so the ids of one stream usually fill
// a short range: then a table indexed by id answers in one step. Scattered ids (any value is
// allowed) fall back to a sorted list and binary search.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace ember::core {

class NrbfObjectIndex {
public:
    /// Indexes `count` objects, `idOf(i)` being the id of object i. Returns the position of an
    /// id that repeats an earlier one, or nothing when all are unique.
    template <typename IdOf>
    std::optional<std::size_t> Build(std::size_t count, IdOf idOf) {
        dense_.clear();
        sorted_.clear();
        if (count == 0) return std::nullopt;
        std::int64_t low = idOf(0), high = low;
        for (std::size_t i = 1; i < count; ++i) {
            low = std::min<std::int64_t>(low, idOf(i));
            high = std::max<std::int64_t>(high, idOf(i));
        }
        if (high - low + 1 <= kSlotsPerId * static_cast<std::int64_t>(count) + kSlack) {
            base_ = low;
            dense_.assign(static_cast<std::size_t>(high - low + 1), 0);
            for (std::size_t i = 0; i < count; ++i) {
                std::uint32_t& slot = dense_[static_cast<std::size_t>(idOf(i) - base_)];
                if (slot != 0) return i;
                slot = static_cast<std::uint32_t>(i + 1);
            }
            return std::nullopt;
        }
        sorted_.reserve(count);
        for (std::size_t i = 0; i < count; ++i) sorted_.emplace_back(idOf(i), static_cast<std::uint32_t>(i));
        return SortAndFindRepeat();
    }

    static constexpr std::uint32_t kNone = UINT32_MAX;

    /// The position of the object with this id, or kNone. (A plain number rather than an
    /// optional: this runs for every reference, and the optional costs a stall on return.)
    [[nodiscard]] std::uint32_t Find(std::int32_t id) const {
        if (dense_.empty()) return FindSorted(id);
        const std::uint64_t slot = static_cast<std::uint64_t>(std::int64_t{id} - base_);
        return slot < dense_.size() ? dense_[slot] - 1 : kNone;  // an empty slot holds 0: kNone
    }

private:
    // A table may hold this many empty slots per id before the sorted list is the better deal.
    static constexpr std::int64_t kSlotsPerId = 4;
    static constexpr std::int64_t kSlack = 64;

    std::optional<std::size_t> SortAndFindRepeat();
    [[nodiscard]] std::uint32_t FindSorted(std::int32_t id) const;

    std::int64_t base_ = 0;                                 // the lowest id, in dense mode
    std::vector<std::uint32_t> dense_;                      // position + 1 per id from base_; 0 = none
    std::vector<std::pair<std::int32_t, std::uint32_t>> sorted_;  // (id, position), otherwise
};

}  // namespace ember::core
