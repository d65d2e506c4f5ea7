#pragma once
// What a collider looks like: a box, sphere or capsule in its object's local space.
#include <cstdint>

#include <glm/vec3.hpp>

namespace ember::physics {

enum class ShapeKind : std::uint8_t { Box, Sphere, Capsule };

/// A collider's shape in its object's local space, before the object's scale. Only the fields
/// of its kind are read. Negative sizes count as their magnitude; non-finite sizes as zero.
struct ColliderShape {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 halfExtents{0.5f};  // m; box: half the size along each local axis
    float radius = 0.5f;          // m; sphere and capsule
    float height = 2.0f;          // m; capsule: end to end along local Y, caps included (at least 2 × radius)
    glm::vec3 centre{0.0f};       // m; offset of the shape's centre from the object's origin, local axes

    static ColliderShape Box(glm::vec3 halfExtents, glm::vec3 centre = glm::vec3(0.0f)) {
        return {.kind = ShapeKind::Box, .halfExtents = halfExtents, .centre = centre};
    }
    static ColliderShape Sphere(float radius, glm::vec3 centre = glm::vec3(0.0f)) {
        return {.kind = ShapeKind::Sphere, .radius = radius, .centre = centre};
    }
    static ColliderShape Capsule(float radius, float height, glm::vec3 centre = glm::vec3(0.0f)) {
        return {.kind = ShapeKind::Capsule, .radius = radius, .height = height, .centre = centre};
    }
};

/// The shape as it stands in the world under the object's `scale` (rotation aside):
/// - box: each half extent times the magnitude of that axis's scale;
/// - sphere: radius times the largest scale magnitude, so it stays round and covers the object;
/// - capsule: radius times the larger of the x and z magnitudes, height times the y magnitude,
///   and never shorter than its two caps;
/// - centre: times the signed scale, so a mirrored object carries its offset to the other side
///   (a non-finite centre counts as zero).
/// The result has non-negative finite sizes and a capsule height of at least 2 × radius.
[[nodiscard]] ColliderShape ScaledShape(const ColliderShape& shape, glm::vec3 scale);

}  // namespace ember::physics
