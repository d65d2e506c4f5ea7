#pragma once
// Exact ray tests against the three collider shapes, each in the shape's own frame: centred on
// the origin, axes aligned, a capsule's segment along Y. The collision world finds candidates
// with Bullet's broadphase and finishes here, because Bullet's convex ray cast misses thin boxes
// and tilts normals by several degrees.
#include <optional>

#include <glm/vec3.hpp>

namespace ember::physics {

struct ShapeRayHit {
    float distance = 0.0f;  // m along the ray
    glm::vec3 normal{0.0f};  // unit outward normal of the surface where the ray enters
};

// Shared by all three: `direction` is unit length and `maxDistance` ≥ 0. The first point where the
// ray enters the solid shape is returned when it lies within `maxDistance`. A ray that starts
// strictly inside a shape does not hit it (it never enters); one that starts on the surface and
// heads in hits at distance 0.

/// Box of `halfExtents` (m, each ≥ 0).
[[nodiscard]] std::optional<ShapeRayHit> RayBox(glm::vec3 origin, glm::vec3 direction, glm::vec3 halfExtents,
                                                float maxDistance);

/// Sphere of `radius` (m, ≥ 0).
[[nodiscard]] std::optional<ShapeRayHit> RaySphere(glm::vec3 origin, glm::vec3 direction, float radius,
                                                   float maxDistance);

/// Capsule: the points within `radius` of the segment from (0, −halfSegment, 0) to (0, halfSegment, 0).
[[nodiscard]] std::optional<ShapeRayHit> RayCapsule(glm::vec3 origin, glm::vec3 direction, float radius,
                                                    float halfSegment, float maxDistance);

}  // namespace ember::physics
