/*
 * Runs ScaledShape over a table of shapes and scales and compares the results with worked values.
 * Kind and centre are compared in each case, then only the sizes that the kind uses.
 */
#include "platform/physics/collider_shape.h"

#include <cmath>

#include <gtest/gtest.h>

namespace ember::physics {
namespace {

TEST(ColliderShape, ScaleGrowsEachKindTheWayItStaysThatKind) {
    struct Case {
        const char* name;
        ColliderShape shape;
        glm::vec3 scale;
        ColliderShape want;
    };
    // Half extents take the scale's magnitude while the centre keeps its sign: y scaled by -1
    // gives 2 and -1. The sphere takes 0.5 * 3 = 1.5. The short capsule's height would be 2 * 0.25
    // = 0.5, but two caps of radius 0.5 need 1. In bad input a negative size becomes its
    // magnitude, and NaN or infinity becomes 0.
    const Case kCases[] = {
        {"box per axis, mirrored axis counts by size", ColliderShape::Box({1, 2, 3}, {1, 1, 1}), {2, -1, 0.5f},
         ColliderShape::Box({2, 2, 1.5f}, {2, -1, 0.5f})},
        {"sphere takes the largest magnitude", ColliderShape::Sphere(0.5f), {1, -3, 2}, ColliderShape::Sphere(1.5f)},
        {"capsule: radius by x and z, height by y", ColliderShape::Capsule(0.5f, 3.0f), {2, 1, 1},
         ColliderShape::Capsule(1.0f, 3.0f)},
        {"capsule never shorter than its caps", ColliderShape::Capsule(0.5f, 2.0f), {1, 0.25f, 1},
         ColliderShape::Capsule(0.5f, 1.0f)},
        {"the drag box of a model at scale 2", ColliderShape::Box({0.375f, 0.125f, 0.4375f}), {2, 2, 2},
         ColliderShape::Box({0.75f, 0.25f, 0.875f})},
        {"bad sizes become harmless", ColliderShape::Box({-1, NAN, INFINITY}, {NAN, 1, 0}), {1, 1, 1},
         ColliderShape::Box({1, 0, 0}, {0, 1, 0})},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const ColliderShape got = ScaledShape(c.shape, c.scale);
        EXPECT_EQ(got.kind, c.want.kind);
        // NaN equals nothing, itself included, so this also fails if a bad centre coordinate slips
        // through.
        EXPECT_EQ(got.centre, c.want.centre);
        switch (c.want.kind) {
            // Exact comparison works because the table's box sizes and their products have exact
            // binary values.
            case ShapeKind::Box: EXPECT_EQ(got.halfExtents, c.want.halfExtents); break;
            case ShapeKind::Sphere: EXPECT_FLOAT_EQ(got.radius, c.want.radius); break;
            case ShapeKind::Capsule:
                EXPECT_FLOAT_EQ(got.radius, c.want.radius);
                EXPECT_FLOAT_EQ(got.height, c.want.height);
                break;
        }
    }
}

}  // namespace
}  // namespace ember::physics
