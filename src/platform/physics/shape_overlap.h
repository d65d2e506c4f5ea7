#pragma once
// Exact overlap tests between two placed collider shapes. Triggers only need "do these share a
// point", which these answer in a few dozen operations; Bullet's narrowphase answers it by way
// of contact points and, for a unit deep inside a zone, a penetration-depth search costing
// microseconds per pair.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/collider_shape.h"

namespace ember::physics {

/// A shape at its place in the world.
struct PlacedShape {
    ColliderShape shape;  // at world size (ScaledShape); its `centre` field is not read
    glm::vec3 centre{0.0f};                      // m, world
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // unit
};

/// True when the two solids share at least one point; touching counts. Sizes as ScaledShape gives
/// them (non-negative, capsule height ≥ 2 × radius).
[[nodiscard]] bool ShapesOverlap(const PlacedShape& a, const PlacedShape& b);

}  // namespace ember::physics
