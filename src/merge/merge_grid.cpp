#include "merge/merge_grid.h"

#include <algorithm>

namespace ember::merge {

std::int32_t MergeGrid::GetEntityCount() const {
    return static_cast<std::int32_t>(std::count_if(allEntity.begin(), allEntity.end(),
                                                   [](const units::Entity* unit) { return unit != nullptr; }));
}

}  // namespace ember::merge
