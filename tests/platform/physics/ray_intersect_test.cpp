/*
 * Casts rays at one fixed box, sphere and capsule and compares each result with a distance and
 * normal worked out by hand, or with a miss. One table drives the test: each row goes through
 * Cast, which picks the ray function for its shape, and the loop settles hit or miss before it
 * looks at numbers. The rows also pin down the edge rules: a start inside a shape is a miss, a
 * start on a box face hits at 0 only when heading in, and a hit exactly at maxDistance still
 * counts.
 */
#include "platform/physics/ray_intersect.h"

#include <optional>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "platform/physics/collider_shape.h"

namespace ember::physics {
namespace {

inline constexpr float kTolerance = 1.0e-5f;  // m; the tests are exact up to float rounding

// Fixed shapes, one of each kind: a box of (1, 2, 3) half extents, a unit sphere, and a capsule
// of radius 0.5 whose segment runs from y = -1 to y = 1.
std::optional<ShapeRayHit> Cast(ShapeKind kind, glm::vec3 origin, glm::vec3 direction, float maxDistance) {
    // Rows may give directions of any length except zero, which cannot be normalized. Distances
    // therefore count metres along the ray: (0.1, 0.2, -1) is about 1.025 long, so going 4 down in
    // z takes about 4.099.
    const glm::vec3 unit = glm::normalize(direction);
    switch (kind) {
        case ShapeKind::Box: return RayBox(origin, unit, {1.0f, 2.0f, 3.0f}, maxDistance);
        case ShapeKind::Sphere: return RaySphere(origin, unit, 1.0f, maxDistance);
        case ShapeKind::Capsule: return RayCapsule(origin, unit, 0.5f, 1.0f, maxDistance);
    }
    return std::nullopt;
}

TEST(RayIntersect, FindsTheEntryPointAndOutwardNormalOrMisses) {
    struct Case {
        const char* name;
        ShapeKind kind;
        glm::vec3 origin;
        glm::vec3 direction;
        float maxDistance;
        std::optional<float> distance;  // nullopt: a miss
        // Not compared when a miss is expected, so those rows leave it as {}.
        glm::vec3 normal;
    };
    const float far = 100.0f;
    // Off-centre rows follow from the circle: at x = 0.6 the unit sphere's surface is at y = -0.8,
    // 4.2 from y = -5. On the capsule's lower cap, x = 0.3 with radius 0.5 lies 0.4 below the cap
    // centre at y = -1, so the ray travels 3.6 and the normal is (0.3, -0.4) / 0.5.
    const Case kCases[] = {
        {"box, straight at the +x face", ShapeKind::Box, {5, 0, 0}, {-1, 0, 0}, far, 4.0f, {1, 0, 0}},
        {"box, from below onto -y", ShapeKind::Box, {0.5f, -10, 2.5f}, {0, 1, 0}, far, 8.0f, {0, -1, 0}},
        {"box, slanted onto +z", ShapeKind::Box, {0, 0, 7}, {0.1f, 0.2f, -1}, far, 4.0f * glm::length(glm::vec3(0.1f, 0.2f, -1)), {0, 0, 1}},
        {"box, parallel beside the slab", ShapeKind::Box, {0, 2.5f, -10}, {0, 0, 1}, far, std::nullopt, {}},
        {"box, parallel through the slab", ShapeKind::Box, {0, 1.5f, -10}, {0, 0, 1}, far, 7.0f, {0, 0, -1}},
        {"box, passes a corner", ShapeKind::Box, {5, 0, 0}, {-1, 0, 1.0f}, far, std::nullopt, {}},
        {"box, pointing away", ShapeKind::Box, {5, 0, 0}, {1, 0, 0}, far, std::nullopt, {}},
        {"box, just out of reach", ShapeKind::Box, {5, 0, 0}, {-1, 0, 0}, 3.99f, std::nullopt, {}},
        {"box, reach ends on the face", ShapeKind::Box, {5, 0, 0}, {-1, 0, 0}, 4.0f, 4.0f, {1, 0, 0}},
        {"box, from inside", ShapeKind::Box, {0, 0, 0}, {1, 0, 0}, far, std::nullopt, {}},
        {"box, on the face heading in", ShapeKind::Box, {1, 0, 0}, {-1, 0, 0}, far, 0.0f, {1, 0, 0}},
        {"box, on the face heading out", ShapeKind::Box, {1, 0, 0}, {1, 0, 0}, far, std::nullopt, {}},
        {"sphere, head on", ShapeKind::Sphere, {0, 0, -5}, {0, 0, 1}, far, 4.0f, {0, 0, -1}},
        {"sphere, off centre", ShapeKind::Sphere, {0.6f, -5, 0}, {0, 1, 0}, far, 5.0f - 0.8f, {0.6f, -0.8f, 0}},
        {"sphere, passes beside", ShapeKind::Sphere, {1.01f, -5, 0}, {0, 1, 0}, far, std::nullopt, {}},
        {"sphere, from inside", ShapeKind::Sphere, {0.2f, 0, 0}, {0, 1, 0}, far, std::nullopt, {}},
        {"sphere, behind the ray", ShapeKind::Sphere, {0, 0, 5}, {0, 0, 1}, far, std::nullopt, {}},
        {"capsule, onto the side", ShapeKind::Capsule, {5, 0.5f, 0}, {-1, 0, 0}, far, 4.5f, {1, 0, 0}},
        {"capsule, onto the top cap", ShapeKind::Capsule, {0, 5, 0}, {0, -1, 0}, far, 3.5f, {0, 1, 0}},
        {"capsule, onto the bottom cap's rim", ShapeKind::Capsule, {0.3f, -5, 0}, {0, 1, 0}, far, 5.0f - 1.0f - 0.4f, {0.6f, -0.8f, 0}},
        {"capsule, past the side", ShapeKind::Capsule, {5, 0, 0.6f}, {-1, 0, 0}, far, std::nullopt, {}},
        {"capsule, over the top", ShapeKind::Capsule, {5, 1.55f, 0}, {-1, 0, 0}, far, std::nullopt, {}},
        {"capsule, from inside the cap", ShapeKind::Capsule, {0, 1.2f, 0}, {0, 1, 0}, far, std::nullopt, {}},
        {"capsule, from above its axis heading up", ShapeKind::Capsule, {0, 5, 0}, {0, 1, 0}, far, std::nullopt, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto hit = Cast(c.kind, c.origin, c.direction, c.maxDistance);
        // Has to be fatal, since the lines below dereference both optionals. A mismatch ends the
        // whole test, so later rows are not run.
        ASSERT_EQ(hit.has_value(), c.distance.has_value());
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, *c.distance, kTolerance);
        // The length of the difference covers all three components at once and also catches a
        // normal that is not of unit length.
        EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0.0f, kTolerance)
            << "normal " << hit->normal.x << ", " << hit->normal.y << ", " << hit->normal.z;
    }
}

}  // namespace
}  // namespace ember::physics
