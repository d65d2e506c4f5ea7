/*
 * Walks the stream once from front to back, comparing fixed byte blocks and decoding the fields
 * between them, and gives up with an empty result at the first mismatch. ByteCursor holds the
 * position and checks bounds before it reads; DirectReader calls it in stream order: start, root,
 * the board if the root refers to one, message end. Ids and names met on the way stay in the
 * reader and decide what later elements may contain. A failed step can leave the cursor inside a
 * field, so a failure ends the whole attempt.
 */
#include "core/save/save_direct_reader.h"

#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/save/nrbf_format.h"
#include "core/save/save_stream_layout.h"
#include "core/save/utf8_repair.h"

namespace ember::core {

namespace {

using namespace save_layout;

constexpr std::uint8_t kFirstLongLength = 0x80;  // a text length from here on takes two bytes or more

class ByteCursor {
public:
    explicit ByteCursor(std::span<const std::uint8_t> bytes) : at_(bytes.data()), end_(bytes.data() + bytes.size()) {}

    // Consumes `fixed` if the stream continues with exactly those bytes.
    bool Expect(std::span<const std::uint8_t> fixed) {
        if (Remaining() < fixed.size() || std::memcmp(at_, fixed.data(), fixed.size()) != 0) return false;
        at_ += fixed.size();
        return true;
    }
    bool Byte(std::uint8_t& out) {
        if (Remaining() < 1) return false;
        out = *at_++;
        return true;
    }
    bool Record(NrbfRecordType& out) {
        std::uint8_t code = 0;
        if (!Byte(code)) return false;
        out = static_cast<NrbfRecordType>(code);
        return true;
    }
    bool Int32(std::int32_t& out) {
        if (Remaining() < 4) return false;
        // Low byte first on any host: 00 04 00 00 gives 1024. Widening to unsigned before the
        // shift keeps the top byte from being shifted into the sign bit of an int.
        const std::uint32_t bits = std::uint32_t{at_[0]} | std::uint32_t{at_[1]} << 8 | std::uint32_t{at_[2]} << 16 |
                                   std::uint32_t{at_[3]} << 24;
        out = static_cast<std::int32_t>(bits);
        at_ += 4;
        return true;
    }
    // A text whose length fits the one-byte form.
    bool ShortText(std::string_view& out) {
        std::uint8_t length = 0;
        if (!Byte(length) || length >= kFirstLongLength || Remaining() < length) return false;
        out = {reinterpret_cast<const char*>(at_), length};
        at_ += length;
        return true;
    }

private:
    [[nodiscard]] std::size_t Remaining() const { return static_cast<std::size_t>(end_ - at_); }

    const std::uint8_t* at_;
    const std::uint8_t* end_;
};

class DirectReader {
public:
    explicit DirectReader(std::span<const std::uint8_t> bytes) : in_(bytes) {}

    std::optional<SaveData> Run() {
        SaveData data;
        bool hasBoard = false;
        if (!ReadStart() || !ReadRoot(data, hasBoard)) return std::nullopt;
        if (hasBoard && !ReadBoard(data.allEntity.emplace())) return std::nullopt;
        NrbfRecordType end{};
        if (!in_.Record(end) || end != NrbfRecordType::MessageEnd) return std::nullopt;
        return data;
    }

private:
    bool ReadStart() {
        std::string_view libraryName;
        return in_.Expect(kStreamStart.Bytes()) && in_.ShortText(libraryName);
    }

    // A null board succeeds with hasBoard still false, which leaves allEntity unset; a reference
    // to an array of length 0 gives an empty vector instead.
    bool ReadRoot(SaveData& data, bool& hasBoard) {
        if (!in_.Expect(kSaveDataClass.Bytes()) || !in_.Int32(data.level) || !in_.Int32(data.levelLoop) ||
            !in_.Int32(data.globalCurrentLevel) || !in_.Int32(data.money)) {
            return false;
        }
        NrbfRecordType board{};
        if (!in_.Record(board)) return false;
        if (board == NrbfRecordType::ObjectNull) return true;
        std::int32_t boardId = 0;
        hasBoard = true;
        return board == NrbfRecordType::MemberReference && in_.Int32(boardId) && boardId == kArrayId;
    }

    bool ReadBoard(std::vector<std::optional<EntityData>>& entities) {
        std::int32_t length = 0;
        // The sign is tested before the cast, since a negative length would become a huge size.
        // The limit also bounds the reserve below.
        if (!in_.Expect(kArrayStart.Bytes()) || !in_.Int32(length) || length < 0 ||
            static_cast<std::size_t>(length) > kMostDirectEntries || !in_.Expect(kArrayElementType.Bytes())) {
            return false;
        }
        const auto size = static_cast<std::size_t>(length);
        entities.reserve(size);
        while (entities.size() < size) {
            NrbfRecordType type{};
            if (!in_.Record(type)) return false;
            std::uint32_t nulls = 0;
            if (type == NrbfRecordType::ObjectNull) {
                nulls = 1;
            } else if (type == NrbfRecordType::ObjectNullMultiple256 || type == NrbfRecordType::ObjectNullMultiple) {
                // A run of 0 is refused, so each pass adds at least one entry and the loop ends.
                // With 16 slots and 3 filled, a run of 13 fits and 14 is declined. The subtraction
                // cannot wrap because the loop condition keeps size above entities.size().
                if (!ReadNullRun(type, nulls) || nulls == 0 || nulls > size - entities.size()) return false;
            } else if (!ReadEntity(type, entities)) {
                return false;
            }
            // Appends the nulls as empty optionals; after an entity the count is 0 and this
            // changes nothing.
            entities.resize(entities.size() + nulls);
        }
        return true;
    }

    bool ReadNullRun(NrbfRecordType type, std::uint32_t& count) {
        if (type == NrbfRecordType::ObjectNullMultiple256) {
            std::uint8_t shortCount = 0;
            if (!in_.Byte(shortCount)) return false;
            count = shortCount;
            return true;
        }
        std::int32_t longCount = 0;
        if (!in_.Int32(longCount) || longCount < 0) return false;
        count = static_cast<std::uint32_t>(longCount);
        return true;
    }

    // The first element carries the EntityData metadata, the others refer to it by its id.
    bool ReadEntity(NrbfRecordType type, std::vector<std::optional<EntityData>>& entities) {
        std::int32_t id = 0;
        // Widened before negating, because the lowest 32-bit id has no positive counterpart in 32
        // bits.
        if (!in_.Int32(id) || id >= 0 || !TakeId(-std::int64_t{id})) return false;
        // Accepted element ids are negative, so 0 can mean that no metadata has been seen. A
        // second element with full metadata falls to the else branch and is declined.
        if (type == NrbfRecordType::ClassWithMembersAndTypes && metadataId_ == 0) {
            if (!in_.Expect(kEntityDataLayout.Bytes())) return false;
            metadataId_ = id;
        } else {
            std::int32_t metadataId = 0;
            if (type != NrbfRecordType::ClassWithId || metadataId_ == 0 || !in_.Int32(metadataId) || metadataId != metadataId_) {
                return false;
            }
        }
        // Filled in place: the reserve in ReadBoard keeps the vector from reallocating. On failure
        // the half-filled entity is dropped with the rest of the record.
        EntityData& entity = entities.emplace_back(std::in_place).value();
        return ReadName(entity.entityName) && in_.Int32(entity.indexInMerge);
    }

    // A new name, a reference to a name written before, or null.
    bool ReadName(std::optional<std::string>& out) {
        NrbfRecordType type{};
        if (!in_.Record(type)) return false;
        std::string_view name;
        if (type == NrbfRecordType::ObjectNull) return true;
        if (type == NrbfRecordType::MemberReference) {
            std::int32_t id = 0;
            if (!in_.Int32(id) || !FindName(id, name)) return false;
        } else {
            std::int32_t id = 0;
            if (type != NrbfRecordType::BinaryObjectString || !in_.Int32(id) || !TakeId(id) || !in_.ShortText(name) ||
                nameCount_ == names_.size()) {
                return false;
            }
            // The raw text is stored, before any repair, so a later reference goes through the
            // same conversion below and yields an equal string.
            names_[nameCount_++] = {id, name};
        }
        if (IsAscii(name)) {
            out.emplace(name);
        } else {
            out.emplace(RepairUtf8(name));
        }
        return true;
    }

    // Knows just the names read so far, so a reference to a later name fails here.
    bool FindName(std::int32_t id, std::string_view& name) const {
        for (std::size_t i = 0; i < nameCount_; ++i) {
            if (names_[i].id == id) {
                name = names_[i].text;
                return true;
            }
        }
        return false;
    }

    // Ids after the array's must grow with every object (by their size: elements carry theirs
    // negated), as writers count them; then no id can repeat another.
    bool TakeId(std::int64_t magnitude) {
        if (magnitude <= lastId_) return false;
        lastId_ = magnitude;
        return true;
    }

    struct Name {
        std::int32_t id;
        std::string_view text;
    };

    ByteCursor in_;
    // Starts at the array's id, so the first element or name must exceed it.
    std::int64_t lastId_ = kArrayId;
    std::int32_t metadataId_ = 0;  // the id of the element that carries the metadata; 0 before it
    std::array<Name, kMostDirectNames> names_{};
    std::size_t nameCount_ = 0;
};

}  // namespace

// The name views end with this temporary reader, while the record returned owns copies of its
// strings.
std::optional<SaveData> ReadDirectSaveStream(std::span<const std::uint8_t> bytes) {
    return DirectReader(bytes).Run();
}

}  // namespace ember::core
