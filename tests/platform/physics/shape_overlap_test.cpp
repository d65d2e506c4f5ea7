#include "platform/physics/shape_overlap.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

namespace ember::physics {
namespace {

const glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

PlacedShape At(const ColliderShape& shape, glm::vec3 centre, glm::quat rotation = kIdentity) {
    return {shape, centre, rotation};
}

glm::quat About(glm::vec3 axis, float degrees) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }

// A slow reference built from nothing but point distances: the segment of a sphere or capsule is
// walked in fine steps. Its error is at most half a step, so cases closer to touching than the
// margin below are skipped rather than judged.
float SampledDistanceToBox(const PlacedShape& round, const PlacedShape& box) {
    const float halfSegment = round.shape.kind == ShapeKind::Capsule ? 0.5f * round.shape.height - round.shape.radius : 0.0f;
    const glm::vec3 axis = round.rotation * glm::vec3(0, halfSegment, 0);
    float best = INFINITY;
    constexpr int kSamples = 2000;
    for (int i = 0; i <= kSamples; ++i) {
        const glm::vec3 point = round.centre - axis + axis * (2.0f * static_cast<float>(i) / kSamples);
        const glm::vec3 local = glm::conjugate(box.rotation) * (point - box.centre);
        best = std::min(best, glm::length(glm::max(glm::abs(local) - box.shape.halfExtents, glm::vec3(0.0f))));
    }
    return best - round.shape.radius;
}

float SampledDistanceToRound(const PlacedShape& a, const PlacedShape& b) {
    const auto segment = [](const PlacedShape& s) {
        const float half = s.shape.kind == ShapeKind::Capsule ? 0.5f * s.shape.height - s.shape.radius : 0.0f;
        return s.rotation * glm::vec3(0, half, 0);
    };
    const glm::vec3 axisA = segment(a);
    const glm::vec3 axisB = segment(b);
    float best = INFINITY;
    constexpr int kSamples = 200;
    for (int i = 0; i <= kSamples; ++i) {
        const glm::vec3 p = a.centre - axisA + axisA * (2.0f * static_cast<float>(i) / kSamples);
        for (int j = 0; j <= kSamples; ++j) {
            const glm::vec3 q = b.centre - axisB + axisB * (2.0f * static_cast<float>(j) / kSamples);
            best = std::min(best, glm::distance(p, q));
        }
    }
    return best - a.shape.radius - b.shape.radius;
}

TEST(ShapeOverlap, SpheresAndCapsulesAgreeWithASampledReference) {
    std::mt19937 random(7);  // fixed: the same poses every run
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const auto randomTurn = [&] { return About({unit(random), unit(random), unit(random) + 0.01f}, 180.0f * unit(random)); };
    const ColliderShape box = ColliderShape::Box({3, 1, 2});
    const ColliderShape rounds[] = {ColliderShape::Sphere(0.5f), ColliderShape::Capsule(0.4f, 2.0f),
                                    ColliderShape::Capsule(0.3f, 5.0f)};
    constexpr float kUndecided = 2.0e-3f;  // m; the reference's sampling error stays well inside this
    int judged = 0;
    for (int i = 0; i < 300; ++i) {
        const ColliderShape& shapeA = rounds[static_cast<std::size_t>(i) % 3];
        const PlacedShape boxAt = At(box, {unit(random), 0, unit(random)}, randomTurn());
        const PlacedShape roundAt = At(shapeA, {4.5f * unit(random), 2.5f * unit(random), 3.5f * unit(random)}, randomTurn());
        const float toBox = SampledDistanceToBox(roundAt, boxAt);
        if (std::abs(toBox) > kUndecided) {
            ++judged;
            EXPECT_EQ(ShapesOverlap(boxAt, roundAt), toBox < 0.0f) << "case " << i << ", distance " << toBox;
            EXPECT_EQ(ShapesOverlap(roundAt, boxAt), toBox < 0.0f) << "case " << i << " swapped";
        }
        const PlacedShape otherAt = At(rounds[static_cast<std::size_t>(i + 1) % 3],
                                       {1.5f * unit(random), 1.5f * unit(random), 1.5f * unit(random)}, randomTurn());
        const float toRound = SampledDistanceToRound(roundAt, otherAt);
        if (std::abs(toRound) > kUndecided) {
            ++judged;
            EXPECT_EQ(ShapesOverlap(roundAt, otherAt), toRound < 0.0f) << "case " << i << ", distance " << toRound;
        }
    }
    EXPECT_GT(judged, 500);  // the skipped band stays thin
}

TEST(ShapeOverlap, BoxesMeetFaceToFaceEdgeToEdgeAndCornerToFace) {
    struct Case {
        const char* name;
        PlacedShape a;
        PlacedShape b;
        bool overlaps;
    };
    const float d = 1.0e-3f;  // m either side of touching
    const ColliderShape cube = ColliderShape::Box({1, 1, 1});
    const ColliderShape bar = ColliderShape::Box({3, 0.5f, 0.5f});  // long along x
    // Two bars crossing at right angles, one above the other, each turned 45° about its own
    // length: they can only meet edge to edge, where no corner of either lies inside the other.
    const glm::quat ridgeX = About({1, 0, 0}, 45);
    const glm::quat ridgeZ = About({0, 1, 0}, 90) * About({1, 0, 0}, 45);
    const float ridge = 0.5f * std::sqrt(2.0f);  // height of a turned bar's edge above its centre
    const float corner = std::sqrt(3.0f);        // a cube's corner from its centre
    const glm::quat cornerDown(glm::normalize(glm::vec3(-1, -1, -1)), glm::vec3(0, -1, 0));  // corner (-1,-1,-1) points down
    const Case kCases[] = {
        {"faces touching exactly", At(cube, {}), At(cube, {2, 0, 0}), true},
        {"faces just apart", At(cube, {}), At(cube, {2 + d, 0, 0}), false},
        {"offset faces overlapping a little", At(cube, {}), At(cube, {2 - d, 1.9f, -1.9f}), true},
        {"edges crossing", At(bar, {0, 0, 0}, ridgeX), At(bar, {0, 2 * ridge - d, 0}, ridgeZ), true},
        {"edges crossing just apart", At(bar, {0, 0, 0}, ridgeX), At(bar, {0, 2 * ridge + d, 0}, ridgeZ), false},
        {"corner into a face", At(cube, {}), At(cube, {0, 1 + corner - d, 0}, cornerDown), true},
        {"corner over a face", At(cube, {}), At(cube, {0, 1 + corner + d, 0}, cornerDown), false},
        {"small box inside a large one", At(ColliderShape::Box({5, 5, 5}), {}), At(cube, {1, 1, 1}, About({1, 2, 3}, 40)), true},
        {"flat box lying in a face", At(cube, {}), At(ColliderShape::Box({0.5f, 0, 0.5f}), {0, 1, 0}), true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShapesOverlap(c.a, c.b), c.overlaps);
        EXPECT_EQ(ShapesOverlap(c.b, c.a), c.overlaps);
    }
}

}  // namespace
}  // namespace ember::physics
