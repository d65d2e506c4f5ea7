/*
 * Checks the rotation and stepping helpers: Euler angles to quaternions and back, look directions,
 * signed angles, and movement towards a target by a limited step. Most tests run a table of cases
 * through one loop and name the failing case in the message. Rotations are compared by the angle
 * between them, since q and -q turn things the same way, while tests of landing and holding use
 * exact equality because callers can loop until the value equals the target.
 */
#include "platform/math/rotation.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/math/near.h"

namespace ember::math {
namespace {

using ember::testing::SameRotation;
using ember::testing::VecNear;

constexpr float kTolerance = 1e-5f;

// Checking where forward and up end up fixes the whole rotation, as the third axis follows from
// those two. In the case (30, 90, 0), the pitch first takes +Z to (0, -0.5, 0.866), and the yaw
// then carries its Z part over to X, giving (0.866, -0.5, 0).
TEST(EulerDegrees, TurnsRollThenPitchThenYawAboutTheWorldAxes) {
    struct Case { glm::vec3 euler, forward, up; };
    const Case kCases[] = {
        {{0, 0, 0}, kForward, kUp},
        {{0, 180, 0}, {0, 0, -1}, kUp},    // the board's units face the camera this way
        {{0, 90, 0}, {1, 0, 0}, kUp},      // positive yaw turns +Z towards +X
        {{90, 0, 0}, {0, -1, 0}, kForward},  // positive pitch looks down
        {{0, 0, 90}, kForward, {-1, 0, 0}},  // positive roll tips the top towards -X
        // Only roll-before-yaw gives these: yaw first would tip the forward axis up instead.
        {{0, 90, 90}, {1, 0, 0}, kForward},
        {{30, 90, 0}, {std::cos(glm::radians(30.0f)), -0.5f, 0}, {0.5f, std::cos(glm::radians(30.0f)), 0}},
        {{0, 450, 0}, {1, 0, 0}, kUp},  // whole turns drop out
    };
    for (const auto& [euler, forward, up] : kCases) {
        const glm::quat q = EulerDegrees(euler);
        EXPECT_TRUE(VecNear(q * kForward, forward, kTolerance)) << "euler " << ember::testing::Text(euler);
        EXPECT_TRUE(VecNear(q * kUp, up, kTolerance)) << "euler " << ember::testing::Text(euler);
    }
}

// In these cases pitch comes back within -90 to 90, and yaw and roll above -180 up to 180. A yaw
// of 270 becomes -90 and a pitch of 370 becomes 10. A pitch of 180 is out of range, so the same
// rotation is expressed as a yaw of 180 with a roll of 180.
TEST(ToEulerDegrees, GivesCanonicalAnglesThatRebuildTheRotation) {
    struct Case { glm::vec3 in, canonical; };
    const Case kCases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-45, -170, 179}, {-45, -170, 179}},
        {{0, 180, 0}, {0, 180, 0}},
        {{0, -180, 0}, {0, 180, 0}},   // the half-open range keeps +180
        {{0, 270, 0}, {0, -90, 0}},
        {{370, 0, 0}, {10, 0, 0}},
        {{180, 0, 0}, {0, 180, 180}},  // upside down the other way round
        {{89, 40, -60}, {89, 40, -60}},
    };
    for (const auto& [in, canonical] : kCases) {
        const glm::vec3 out = ToEulerDegrees(EulerDegrees(in));
        // This tolerance is in degrees, unlike kTolerance, which is applied to components of unit
        // vectors.
        EXPECT_TRUE(VecNear(out, canonical, 2e-3f)) << "in " << ember::testing::Text(in);
        EXPECT_TRUE(SameRotation(EulerDegrees(out), EulerDegrees(in))) << "in " << ember::testing::Text(in);
    }
}

// At a pitch of 90 or -90, yaw and roll turn about the same line, so only their combination can be
// recovered. With the roll set to 0, (90, 30, 20) is the same rotation as (90, 10, 0), and (-90,
// 30, 20) the same as (-90, 50, 0). The test therefore compares rotations, not the input angles.
TEST(ToEulerDegrees, StraightUpOrDownFoldsTheRollIntoTheYaw) {
    for (const glm::vec3 in : {glm::vec3(90, 30, 20), glm::vec3(-90, 30, 20), glm::vec3(90, -170, 45)}) {
        const glm::vec3 out = ToEulerDegrees(EulerDegrees(in));
        EXPECT_NEAR(std::abs(out.x), 90.0f, 1e-3f);
        EXPECT_EQ(out.z, 0.0f);
        EXPECT_TRUE(SameRotation(EulerDegrees(out), EulerDegrees(in), 1e-2f)) << "in " << ember::testing::Text(in);
    }
}

// The directions include ones that are not of unit length, such as (3, 0, 4), which must come out
// as (0.6, 0, 0.8), and ups that are not perpendicular to forward.
TEST(LookRotation, PointsForwardAlongTheDirectionAndKeepsUpUpright) {
    struct Case { glm::vec3 forward, up; };
    const Case kCases[] = {
        {{0, 0, 1}, kUp}, {{0, 0, -1}, kUp}, {{1, 0, 0}, kUp}, {{3, 0, 4}, kUp},
        {{1, -2, 1}, kUp}, {{0, 0.5f, -2}, kUp}, {{1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 1, 0}},
    };
    for (const auto& [forward, up] : kCases) {
        const glm::quat q = LookRotation(forward, up);
        const glm::vec3 right = q * kRight;
        EXPECT_TRUE(VecNear(q * kForward, glm::normalize(forward), kTolerance)) << ember::testing::Text(forward);
        // A right axis perpendicular to up rules out roll but would also accept an upside-down
        // result, which the next check excludes.
        EXPECT_NEAR(glm::dot(right, up), 0.0f, kTolerance) << "no roll away from up for " << ember::testing::Text(forward);
        EXPECT_GT(glm::dot(q * kUp, up), 0.0f) << "up stays on the side of up for " << ember::testing::Text(forward);
    }
}

TEST(LookRotation, AgreesWithTheEulerConvention) {
    EXPECT_TRUE(SameRotation(LookRotation({0, 0, -1}), EulerDegrees({0, 180, 0})));
    EXPECT_TRUE(SameRotation(LookRotation({1, 0, 0}), EulerDegrees({0, 90, 0})));
    // Looking equally down and ahead is a pitch of +45, since positive pitch looks down.
    EXPECT_TRUE(SameRotation(LookRotation({0, -1, 1}), EulerDegrees({45, 0, 0})));
}

TEST(LookRotation, DegenerateDirectionsStillGiveARotation) {
    EXPECT_TRUE(SameRotation(LookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0))) << "zero forward is the identity";
    struct Case { glm::vec3 forward, up; };
    // Here up is parallel to forward or zero, so it cannot settle the roll. The checks ask only
    // for a unit quaternion with the right forward and leave the choice of roll open.
    const Case kCases[] = {{{0, 1, 0}, kUp}, {{0, -3, 0}, kUp}, {{0, 0, -1}, {0, 0, 1}}, {{1, 2, 3}, {0, 0, 0}}};
    for (const auto& [forward, up] : kCases) {
        const glm::quat q = LookRotation(forward, up);
        EXPECT_NEAR(glm::length(q), 1.0f, kTolerance);
        EXPECT_TRUE(VecNear(q * kForward, glm::normalize(forward), kTolerance)) << ember::testing::Text(forward);
    }
}

// A wantSteps of 0 means the count is worked out from the starting angle. For 90 degrees in steps
// of 7, twelve steps cover 84 and a thirteenth covers the last 6; for 10 degrees in steps of 4,
// the steps are 4, 4 and 2.
TEST(RotateTowards, StepsByTheLimitAndLandsExactlyWithoutOvershooting) {
    struct Case { glm::vec3 fromEuler, toEuler; float stepDegrees; int wantSteps; };
    const Case kCases[] = {
        {{0, 0, 0}, {0, 90, 0}, 10.0f, 9},
        {{0, 0, 0}, {0, 90, 0}, 7.0f, 13},     // the last step is the short remainder
        {{0, 0, 0}, {0, 350, 0}, 4.0f, 3},     // the short way round: 10 degrees
        {{20, 30, 40}, {-10, 200, 5}, 15.0f, 0},  // counted below from the angle
        {{0, 0, 0}, {0, 90, 0}, 90.0f, 1},
        {{0, 0, 0}, {0, 90, 0}, 500.0f, 1},
    };
    for (const auto& [fromEuler, toEuler, stepDegrees, wantSteps] : kCases) {
        const glm::quat to = EulerDegrees(toEuler);
        glm::quat q = EulerDegrees(fromEuler);
        const float startAngle = AngleBetween(q, to);
        const int expected = wantSteps > 0 ? wantSteps : static_cast<int>(std::ceil(startAngle / stepDegrees));
        int steps = 0;
        // The loop ends only on exact equality, so a result that merely came close would run to
        // the cap of 1000 and fail the step count.
        while (q != to && steps < 1000) {
            const float before = AngleBetween(q, to);
            // The limit is given in radians, while AngleBetween returns degrees.
            q = RotateTowards(q, to, glm::radians(stepDegrees));
            const float after = AngleBetween(q, to);
            EXPECT_NEAR(after, std::max(before - stepDegrees, 0.0f), 5e-3f) << "step " << steps;
            ++steps;
        }
        EXPECT_EQ(steps, expected) << "from " << ember::testing::Text(fromEuler) << " to "
                                   << ember::testing::Text(toEuler);
    }
}

TEST(RotateTowards, NegativeLimitHoldsAndTheSameRotationReturnsTheTarget) {
    const glm::quat from = EulerDegrees({0, 10, 0});
    const glm::quat to = EulerDegrees({0, 80, 0});
    // A negative limit does not turn away from the target; it acts like a limit of zero.
    EXPECT_EQ(RotateTowards(from, to, -1.0f), from);
    EXPECT_EQ(RotateTowards(from, to, 0.0f), from);
    EXPECT_EQ(RotateTowards(from, -from, 0.0f), -from) << "-q is the same rotation: already there";
}

TEST(Slerp, ClampsItsFactorAndTakesTheShortWay) {
    const glm::quat from = EulerDegrees({0, 0, 0});
    const glm::quat to = EulerDegrees({0, 100, 0});
    EXPECT_EQ(Slerp(from, to, -0.5f), from);
    EXPECT_EQ(Slerp(from, to, 0.0f), from);
    EXPECT_EQ(Slerp(from, to, 1.0f), to);
    EXPECT_EQ(Slerp(from, to, 3.0f), to);
    EXPECT_TRUE(SameRotation(Slerp(from, to, 0.25f), EulerDegrees({0, 25, 0})));
    EXPECT_TRUE(SameRotation(Slerp(from, -to, 0.25f), EulerDegrees({0, 25, 0}))) << "-to is the same target";
    // A yaw of 300 is 60 degrees the other way, so halfway lies at -30, not at 150.
    EXPECT_TRUE(SameRotation(Slerp(from, EulerDegrees({0, 300, 0}), 0.5f), EulerDegrees({0, -30, 0})));
}

// Reversing the axis reverses the sign. From and to need no unit length, as (-3, -3, 0) shows, and
// a zero vector gives an angle of 0 instead of NaN.
TEST(SignedAngle, IsPositiveCounterClockwiseAboutTheAxis) {
    struct Case { glm::vec3 from, to, axis; float want; };
    const Case kCases[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 90.0f},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, -90.0f},
        {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}, -90.0f},
        {{0, 1, 0}, {1, 1, 0}, {0, 0, 1}, -45.0f},   // screen up to up-right: clockwise
        {{1, 0, 0}, {-3, -3, 0}, {0, 0, 1}, -135.0f},
        {{1, 0, 0}, {-2, 0, 0}, {0, 0, 1}, 180.0f},  // opposite: no turning sense, +180
        {{1, 0, 0}, {5, 0, 0}, {0, 0, 1}, 0.0f},
        {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 0.0f},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 90.0f},    // yaw: +Z towards +X is positive about +Y
        {{1, 0, 0}, {1, 1, 0}, {0, 0, 10}, 45.0f},   // the axis needs no unit length
    };
    for (const auto& [from, to, axis, want] : kCases) {
        EXPECT_NEAR(SignedAngle(from, to, axis), want, 1e-4f)
            << ember::testing::Text(from) << " to " << ember::testing::Text(to);
    }
}

// From the origin to (3, 0, 4) is a distance of 5, so a step of 2.5 lands halfway. A step longer
// than the way stops at the target, and a negative step stays put.
TEST(MoveTowards, StepsInAStraightLineAndLandsExactlyOnTheTarget) {
    struct Case { glm::vec3 from, to; float step; glm::vec3 want; };
    const Case kCases[] = {
        {{0, 0, 0}, {10, 0, 0}, 3.0f, {3, 0, 0}},
        {{0, 0, 0}, {3, 0, 4}, 2.5f, {1.5f, 0, 2}},
        {{1, 1, 1}, {1.1f, 1, 1}, 5.0f, {1.1f, 1, 1}},
        {{0, 0, 0}, {10, 0, 0}, -3.0f, {0, 0, 0}},
        {{2, 2, 2}, {2, 2, 2}, 0.0f, {2, 2, 2}},
    };
    for (const auto& [from, to, step, want] : kCases) {
        EXPECT_TRUE(VecNear(MoveTowards(from, to, step), want, kTolerance)) << "step " << step;
    }
    glm::vec3 offset{0.3f, 7.1f, -2.9f};
    const glm::vec3 target{-4.0f, 9.5f, -12.25f};
    int steps = 0;
    while (offset != target && steps < 100) {
        offset = MoveTowards(offset, target, 0.7f);
        ++steps;
    }
    EXPECT_EQ(offset, target);
    // The start is written out again because offset has moved by now. The distance is about 10.57,
    // or 15.1 steps of 0.7, so the sixteenth step is a short one that must land exactly.
    EXPECT_EQ(steps, static_cast<int>(std::ceil(glm::length(target - glm::vec3(0.3f, 7.1f, -2.9f)) / 0.7f)));
}

TEST(MoveTowards, OneValueLandsExactlyAtFloatSteps) {
    // The archer's idle blend moves 0.001 per 0.02 s step; a change of 0.25 takes 250 steps.
    struct Case { float from, to, step; int wantSteps; };
    const Case kCases[] = {{0.0f, 0.25f, 0.02f * 0.05f, 250}, {0.75f, 0.0f, 0.25f, 3}, {1.0f, 1.0f, 0.0f, 0}};
    for (const auto& [from, to, step, wantSteps] : kCases) {
        float value = from;
        int steps = 0;
        // As above, the loop relies on exact landing; without it, small float errors could leave
        // value hovering beside the target until the cap.
        while (value != to && steps < 10000) {
            const float next = MoveTowards(value, to, step);
            EXPECT_LE(std::abs(to - next), std::abs(to - value)) << "never moves away";
            value = next;
            ++steps;
        }
        EXPECT_EQ(steps, wantSteps) << from << " to " << to;
    }
    EXPECT_EQ(MoveTowards(0.5f, 1.0f, -1.0f), 0.5f);
}

}  // namespace
}  // namespace ember::math
