/*
 * Turns a local shape and its object's scale into a world-size shape, reducing sizes to finite
 * magnitudes first so that each kind's rule only has to multiply and compare.
 */
#include "platform/physics/collider_shape.h"

#include <algorithm>
#include <cmath>

namespace ember::physics {
namespace {

// Sizes come from content files; a bad value must not turn a Bullet shape inside out.
float Size(float value) { return std::isfinite(value) ? std::abs(value) : 0.0f; }

glm::vec3 Size(glm::vec3 value) { return {Size(value.x), Size(value.y), Size(value.z)}; }

float Finite(float value) { return std::isfinite(value) ? value : 0.0f; }

glm::vec3 Finite(glm::vec3 value) { return {Finite(value.x), Finite(value.y), Finite(value.z)}; }

}  // namespace

ColliderShape ScaledShape(const ColliderShape& shape, glm::vec3 scale) {
    const glm::vec3 magnitude = Size(scale);
    ColliderShape scaled = shape;
    // The sign counts here: centre x 1 under scale x -2 lands at -2. The scale must be finite,
    // which CollisionWorld checks before storing one.
    scaled.centre = Finite(shape.centre) * scale;
    switch (shape.kind) {
        case ShapeKind::Box:
            scaled.halfExtents = Size(shape.halfExtents) * magnitude;
            break;
        case ShapeKind::Sphere:
            scaled.radius = Size(shape.radius) * std::max({magnitude.x, magnitude.y, magnitude.z});
            break;
        case ShapeKind::Capsule:
            scaled.radius = Size(shape.radius) * std::max(magnitude.x, magnitude.z);
            // Radius 0.5 and height 2 under scale (3, 1, 1) give radius 1.5 and height max(2, 3) =
            // 3, a straight part of zero.
            scaled.height = std::max(Size(shape.height) * magnitude.y, 2.0f * scaled.radius);
            break;
    }
    return scaled;
}

}  // namespace ember::physics
