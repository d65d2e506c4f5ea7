/*
 * Finds an object by binary search, which works only while `objects` is in ascending id order; an
 * absent id gives null.
 */
#include "core/nrbf_graph.h"

#include <algorithm>

namespace ember::core {

const NrbfObject* NrbfGraph::Find(std::int32_t id) const {
    const auto it = std::lower_bound(objects.begin(), objects.end(), id,
                                     [](const NrbfObject& object, std::int32_t key) { return object.id < key; });
    return it != objects.end() && it->id == id ? &*it : nullptr;
}

}  // namespace ember::core
