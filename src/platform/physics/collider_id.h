#pragma once
// The handle other systems keep for a collider of a CollisionWorld.
#include <compare>
#include <cstdint>

namespace ember::physics {

/// One collider of one CollisionWorld. A default id names no collider. Removing a collider makes
/// its id stale for good: the slot's generation is bumped when the slot is reused, so an old id
/// never reaches the newcomer.
struct ColliderId {
    std::uint32_t slot = 0;        // 1-based, so 0 means "no collider"
    std::uint32_t generation = 0;  // bumped each time the slot is handed out

    [[nodiscard]] bool IsNone() const { return slot == 0; }
    // By slot, then generation: the order contacts are reported in.
    auto operator<=>(const ColliderId&) const = default;
};

}  // namespace ember::physics
