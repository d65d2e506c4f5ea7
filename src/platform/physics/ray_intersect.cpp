#include "platform/physics/ray_intersect.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

namespace ember::physics {
namespace {

// Below this a direction component counts as parallel to the slab: dividing by it would give
// slab crossings far outside float range.
inline constexpr float kParallel = 1.0e-8f;

std::optional<ShapeRayHit> Within(float distance, glm::vec3 normal, float maxDistance) {
    if (distance > maxDistance) return std::nullopt;
    return ShapeRayHit{distance, normal};
}

// The normal at a surface point seen from a centre; a zero-size shape has no surface direction,
// so the hit faces the ray instead.
glm::vec3 Outward(glm::vec3 fromCentre, glm::vec3 direction) {
    const float length = glm::length(fromCentre);
    return length > 0.0f ? fromCentre / length : -direction;
}

}  // namespace

std::optional<ShapeRayHit> RayBox(glm::vec3 origin, glm::vec3 direction, glm::vec3 halfExtents,
                                  float maxDistance) {
    float enter = -INFINITY;
    float exit = INFINITY;
    int enterAxis = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis];
        const float d = direction[axis];
        const float h = halfExtents[axis];
        if (std::abs(d) < kParallel) {
            if (o < -h || o > h) return std::nullopt;  // runs beside the slab, never through it
            continue;
        }
        float near = (-h - o) / d;
        float far = (h - o) / d;
        if (near > far) std::swap(near, far);
        if (near > enter) {
            enter = near;
            enterAxis = axis;
        }
        exit = std::min(exit, far);
    }
    // Starting inside means entering before the origin; a ray parallel to every axis cannot move.
    if (enter > exit || exit < 0.0f || enter < 0.0f || std::isinf(enter)) return std::nullopt;
    glm::vec3 normal(0.0f);
    normal[enterAxis] = direction[enterAxis] > 0.0f ? -1.0f : 1.0f;
    return Within(enter, normal, maxDistance);
}

std::optional<ShapeRayHit> RaySphere(glm::vec3 origin, glm::vec3 direction, float radius, float maxDistance) {
    const float along = glm::dot(origin, direction);
    const float outside = glm::dot(origin, origin) - radius * radius;  // > 0 outside, < 0 inside
    if (outside < 0.0f) return std::nullopt;
    if (along >= 0.0f) return std::nullopt;  // on or outside the sphere and heading away
    const float discriminant = along * along - outside;
    if (discriminant < 0.0f) return std::nullopt;
    const float distance = std::max(0.0f, -along - std::sqrt(discriminant));
    return Within(distance, Outward(origin + direction * distance, direction), maxDistance);
}

std::optional<ShapeRayHit> RayCapsule(glm::vec3 origin, glm::vec3 direction, float radius, float halfSegment,
                                      float maxDistance) {
    const glm::vec3 onAxis(0.0f, std::clamp(origin.y, -halfSegment, halfSegment), 0.0f);
    if (glm::dot(origin - onAxis, origin - onAxis) < radius * radius) return std::nullopt;  // starts inside

    // From outside, the first entry into the capsule is the first entry into one of its pieces: the
    // side of the cylinder between the caps, or one of the two end spheres (which cover the flat
    // ends of the cylinder).
    std::optional<ShapeRayHit> best;
    const auto consider = [&best](std::optional<ShapeRayHit> hit) {
        if (hit && (!best || hit->distance < best->distance)) best = hit;
    };
    const float a = direction.x * direction.x + direction.z * direction.z;
    if (a > kParallel) {
        const float b = origin.x * direction.x + origin.z * direction.z;
        const float c = origin.x * origin.x + origin.z * origin.z - radius * radius;
        const float discriminant = b * b - a * c;
        if (discriminant >= 0.0f) {
            const float distance = (-b - std::sqrt(discriminant)) / a;
            const glm::vec3 point = origin + direction * distance;
            if (distance >= 0.0f && std::abs(point.y) <= halfSegment) {
                consider(ShapeRayHit{distance, Outward({point.x, 0.0f, point.z}, direction)});
            }
        }
    }
    const glm::vec3 top(0.0f, halfSegment, 0.0f);
    if (const auto hit = RaySphere(origin - top, direction, radius, INFINITY)) consider(hit);
    if (const auto hit = RaySphere(origin + top, direction, radius, INFINITY)) consider(hit);
    if (!best) return std::nullopt;
    return Within(best->distance, best->normal, maxDistance);
}

}  // namespace ember::physics
