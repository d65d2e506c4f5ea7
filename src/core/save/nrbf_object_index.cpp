/*
 * Binary search over the pairs is valid only once they are sorted, which also puts repeated ids
 * side by side.
 */
#include "core/save/nrbf_object_index.h"

#include <algorithm>

namespace ember::core {

std::optional<std::size_t> NrbfObjectIndex::SortAndFindRepeat() {
    std::sort(sorted_.begin(), sorted_.end());
    // Ids 7, 3, 7 sort to (3,0+1), (7,0), (7,2), so position 2 is reported.
    const auto twin = std::adjacent_find(sorted_.begin(), sorted_.end(),
                                         [](const auto& a, const auto& b) { return a.first == b.first; });
    if (twin == sorted_.end()) return std::nullopt;
    return std::next(twin)->second;  // the later of the two, as the sort keeps positions in order
}

std::uint32_t NrbfObjectIndex::FindSorted(std::int32_t id) const {
    // No pair of this id sorts below position 0, so the search cannot pass it.
    const auto it = std::lower_bound(sorted_.begin(), sorted_.end(), std::pair{id, std::uint32_t{0}});
    return it != sorted_.end() && it->first == id ? it->second : kNone;
}

}  // namespace ember::core
