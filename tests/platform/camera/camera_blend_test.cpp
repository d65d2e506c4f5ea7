/*
 * Checks how one camera view turns into another: an easing curve maps 0 to 1 onto itself, a weight
 * applies that curve to elapsed over duration, and the blend mixes two views by a factor. The
 * three functions are tested separately, so a wrong curve does not hide a wrong mix.
 */
#include "platform/camera/camera_blend.h"

#include <gtest/gtest.h>

#include "platform/math/near.h"
#include "platform/math/rotation.h"

namespace ember::camera {
namespace {

using ember::testing::VecNear;

// The wanted values follow 3t² - 2t³: at t = 0.25 that is 0.1875 - 0.03125 = 0.15625.
TEST(EaseInOut, StartsAndEndsFlatAndClamps) {
    struct Case { float t, want; };
    constexpr Case kCases[] = {{-1, 0}, {0, 0}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {1, 1}, {4, 1}};
    for (const auto& [t, want] : kCases) EXPECT_FLOAT_EQ(EaseInOut(t), want) << "t = " << t;
}

// A duration of 0 or less gives full weight even at elapsed 0, so such a blend is a cut.
TEST(BlendWeight, EasesOverTheDurationAndCutsWhenThereIsNone) {
    struct Case { float elapsed, duration, want; };
    constexpr Case kCases[] = {{0, 2, 0}, {1, 2, 0.5f}, {2, 2, 1}, {5, 2, 1}, {0, 0, 1}, {0, -1, 1}, {-1, 2, 0}};
    for (const auto& [elapsed, duration, want] : kCases) {
        EXPECT_FLOAT_EQ(BlendWeight(elapsed, duration), want) << elapsed << " of " << duration;
    }
}

TEST(Blend, MovesEveryLensValueAndTakesTheShortWayRound) {
    // Yaws 170 and -170 lie 20 degrees apart through 180. Averaging the numbers would give yaw 0
    // and a forward z above 0.
    const CameraView from{.position = {0, 10, -10}, .rotation = math::EulerDegrees({40, 170, 0}),
                          .fieldOfViewDegrees = 60, .nearPlane = 0.3f, .farPlane = 1000};
    const CameraView to{.position = {4, 6, 10}, .rotation = math::EulerDegrees({20, -170, 0}),
                        .fieldOfViewDegrees = 40, .nearPlane = 0.5f, .farPlane = 500, .screenSize = {1080, 1920}};
    const CameraView half = Blend(from, to, 0.5f);
    EXPECT_TRUE(VecNear(half.position, {2, 8, 0}, 1e-5f));
    const float span = math::AngleBetween(from.rotation, to.rotation);
    EXPECT_NEAR(math::AngleBetween(from.rotation, half.rotation), span / 2, 1e-3f);
    EXPECT_NEAR(math::AngleBetween(half.rotation, to.rotation), span / 2, 1e-3f);
    EXPECT_LT((half.rotation * math::kForward).z, -0.8f) << "turns through 180, not the long way by 0";
    EXPECT_FLOAT_EQ(half.fieldOfViewDegrees, 50.0f);
    EXPECT_FLOAT_EQ(half.nearPlane, 0.4f);
    EXPECT_FLOAT_EQ(half.farPlane, 750.0f);
    // The screen size is not mixed: it comes from the target view, even halfway.
    EXPECT_EQ(half.screenSize, to.screenSize);

    // At or past the end the target must come back exactly, with no rounding left over.
    for (const float t : {1.0f, 1.5f}) {
        const CameraView end = Blend(from, to, t);
        EXPECT_EQ(end.position, to.position);
        EXPECT_EQ(end.rotation, to.rotation);
        EXPECT_EQ(end.fieldOfViewDegrees, to.fieldOfViewDegrees);
    }
    const CameraView start = Blend(from, to, -0.5f);
    EXPECT_EQ(start.position, from.position);
    EXPECT_EQ(start.rotation, from.rotation);
}

}  // namespace
}  // namespace ember::camera
