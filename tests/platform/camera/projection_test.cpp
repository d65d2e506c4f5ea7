/*
 * Checks the mapping between world points, screen pixels and rays. Screen points have their origin
 * at the bottom left and carry the depth along the camera's forward axis as z. The direct mapping
 * is compared with hand-worked points and with the view and projection matrices; rays are then
 * checked against that mapping in both directions, from point to ray and from ray to pixel. Most
 * of these comparisons go round a shared set of poses, so that rotation, field of view and screen
 * shape all vary.
 */
#include "platform/camera/projection.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include "platform/math/near.h"
#include "platform/math/rotation.h"

namespace ember::camera {
namespace {

using ember::testing::Text;
using ember::testing::VecNear;

// Half the 60 degree vertical field of view: at depth d the view reaches d * kTan30 above and
// below its axis.
const float kTan30 = std::tan(glm::radians(30.0f));

// Camera poses the tests go round: the default, the board's overhead view, a turned arena view.
const CameraView kViews[] = {
    {},
    {.position = {0, 12, -8}, .rotation = math::EulerDegrees({55, 0, 0})},
    {.position = {5, 3, 20}, .rotation = math::EulerDegrees({20, 160, 10}), .fieldOfViewDegrees = 40,
     .nearPlane = 0.5f, .farPlane = 300, .screenSize = {1080, 2400}},
    {.position = {-2, 1, 0}, .rotation = math::EulerDegrees({-10, -75, 0}), .screenSize = {1280, 720}},
};

TEST(WorldToScreen, MapsTheFrustumOntoThePixelRectangleBottomLeftFirst) {
    const CameraView view;  // at the origin, looking along +Z, 720 x 1280, 60 degrees vertical
    // Half the view's width at depth 10: the half height 5.77 times the aspect 0.5625, about 3.25.
    const float halfWidth = 10.0f * kTan30 * 720.0f / 1280.0f;
    struct Case { glm::vec3 world, want; };
    // The last point lies behind the camera. Dividing by its negative depth mirrors it through the
    // centre: x = 1 lands about 111 pixels left of 360, y = 1 as far below 640, and z stays -10 so
    // that callers can tell.
    const Case kCases[] = {
        {{0, 0, 10}, {360, 640, 10}},
        {{0, 10 * kTan30, 10}, {360, 1280, 10}},     // top edge of the view
        {{0, -10 * kTan30, 10}, {360, 0, 10}},       // bottom edge
        {{halfWidth, 0, 10}, {720, 640, 10}},        // local +X shows on the right
        {{-halfWidth, -10 * kTan30, 10}, {0, 0, 10}},  // bottom-left corner is the origin
        {{0, 0, 0.3f}, {360, 640, 0.3f}},
        {{1, 1, -10}, {360 - 720 * (1 / halfWidth) * 0.5f, 640 - 1280 * (1 / (10 * kTan30)) * 0.5f, -10}},
    };
    for (const auto& [world, want] : kCases) {
        EXPECT_TRUE(VecNear(WorldToScreen(view, world), want, 1e-2f)) << "world " << Text(world);
    }
}

TEST(WorldToScreen, TurnedCameraShowsItsOwnRightOnTheRight) {
    // Turned round to look along -Z, the camera's right is world -X.
    const CameraView view{.position = {0, 0, 10}, .rotation = math::EulerDegrees({0, 180, 0})};
    const glm::vec3 centre = WorldToScreen(view, {0, 0, 0});
    EXPECT_TRUE(VecNear(centre, {360, 640, 10}, 1e-3f));
    // World +X is on this camera's left, so its pixel x must be smaller than the centre's; up is
    // unchanged by the turn.
    EXPECT_LT(WorldToScreen(view, {1, 0, 0}).x, centre.x);
    EXPECT_GT(WorldToScreen(view, {-1, 0, 0}).x, centre.x);
    EXPECT_GT(WorldToScreen(view, {0, 1, 0}).y, centre.y);
    EXPECT_NEAR(WorldToScreen(view, {0, 0, 20}).z, -10.0f, 1e-4f) << "behind the camera";
}

// The matrices give a second route to the same pixels, so a sign or aspect error in just one of
// the two shows up here.
TEST(WorldToScreen, AgreesWithTheViewAndProjectionMatrices) {
    const glm::vec3 kPoints[] = {{0, 0, 10}, {3, -1, 25}, {-4, 2, 7}, {1, 1, 1}, {0.5f, 8, 60}};
    for (const CameraView& view : kViews) {
        const glm::mat4 clipFromWorld = ProjectionMatrix(view) * ViewMatrix(view);
        for (const glm::vec3 offset : kPoints) {
            // Place each point in front of this camera.
            const glm::vec3 world = view.position + view.rotation * offset;
            const glm::vec4 clip = clipFromWorld * glm::vec4(world, 1.0f);
            // Dividing by w gives -1 to 1 across the view; adding 1, halving and scaling by the
            // screen size turns that into pixels, so 0 becomes the middle of the screen.
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            const glm::vec2 pixels = (ndc + 1.0f) * 0.5f * view.screenSize;
            const glm::vec3 screen = WorldToScreen(view, world);
            EXPECT_TRUE(VecNear(glm::vec2(screen), pixels, 0.05f)) << "offset " << Text(offset);
            EXPECT_NEAR(screen.z, clip.w, 1e-3f) << "depth is the clip w";
        }
    }
}

// The depth range runs from -1 at the near plane to 1 at the far plane, as OpenGL clip space has
// it.
TEST(ProjectionMatrix, PutsTheNearAndFarPlanesAtTheEndsOfTheDepthRange) {
    for (const CameraView& view : kViews) {
        const glm::mat4 clipFromWorld = ProjectionMatrix(view) * ViewMatrix(view);
        const glm::vec3 forward = view.rotation * math::kForward;
        const glm::vec4 nearClip = clipFromWorld * glm::vec4(view.position + forward * view.nearPlane, 1.0f);
        const glm::vec4 farClip = clipFromWorld * glm::vec4(view.position + forward * view.farPlane, 1.0f);
        EXPECT_NEAR(nearClip.z / nearClip.w, -1.0f, 1e-4f);
        EXPECT_NEAR(farClip.z / farClip.w, 1.0f, 1e-3f);
    }
}

TEST(ScreenPointToRay, PassesThroughEveryWorldPointItsPixelShows) {
    // Offsets are in the camera's own axes, all with positive z. Some fall outside the picture,
    // where the mapping must hold as well.
    const glm::vec3 kPoints[] = {{0, 0, 10}, {3, -1, 25}, {-4, 2, 7}, {0.2f, 0.1f, 0.9f}, {-20, 30, 250}};
    for (const CameraView& view : kViews) {
        for (const glm::vec3 offset : kPoints) {
            const glm::vec3 world = view.position + view.rotation * offset;
            const glm::vec3 screen = WorldToScreen(view, world);
            const math::Ray ray = ScreenPointToRay(view, glm::vec2(screen));
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
            // The direction has unit length, so this dot product is the distance along the ray to
            // the spot nearest the point.
            const float along = glm::dot(world - ray.origin, ray.direction);
            EXPECT_GT(along, 0.0f) << "the point lies ahead on the ray";
            // The permitted miss grows with distance: for the offset {-20, 30, 250}, some 253
            // away, it is about 0.25.
            EXPECT_LT(glm::length(ray.PointAt(along) - world), 1e-3f * glm::length(offset)) << "offset " << Text(offset);
            EXPECT_NEAR(WorldToScreen(view, ray.origin).z, view.nearPlane, 1e-4f) << "origin on the near plane";
        }
    }
}

TEST(ScreenPointToRay, PointsOnTheRayProjectBackToItsPixel) {
    // Pixels beyond the screen edges, such as {-50, 1400}, must not be clamped.
    const glm::vec2 kPixels[] = {{0, 0}, {360, 640}, {719, 1279}, {100, 1100}, {-50, 1400}};
    for (const CameraView& view : kViews) {
        for (const glm::vec2 pixel : kPixels) {
            const math::Ray ray = ScreenPointToRay(view, pixel);
            // Distance 0 is the ray's origin on the near plane, so even there the depth is above 0
            // and the projection is well defined.
            for (const float distance : {0.0f, 1.0f, 40.0f}) {
                const glm::vec3 screen = WorldToScreen(view, ray.PointAt(distance));
                EXPECT_TRUE(VecNear(glm::vec2(screen), pixel, 0.05f)) << "pixel " << Text(pixel);
            }
        }
    }
}

TEST(Projection, DegenerateInputsStayFinite) {
    const CameraView view;
    // At depth 0 a plain division would give infinity. The result must be large but finite and
    // keep its sign, while z still reports exactly 0.
    const glm::vec3 level = WorldToScreen(view, {2, 1, 0});  // beside the camera, depth 0
    EXPECT_TRUE(std::isfinite(level.x) && std::isfinite(level.y));
    EXPECT_GT(level.x, 1e6f) << "far off screen on the side it lies";
    EXPECT_EQ(level.z, 0.0f);

    // With a size of 0 by 0 a plain width over height would be 0 / 0, and the NaN would spread
    // into every pixel and ray worked out from it.
    const CameraView minimised{.screenSize = {0, 0}};
    EXPECT_TRUE(std::isfinite(AspectRatio(minimised)));
    const glm::vec3 screen = WorldToScreen(minimised, {1, 1, 5});
    EXPECT_TRUE(std::isfinite(screen.x) && std::isfinite(screen.y));
    const math::Ray ray = ScreenPointToRay(minimised, {0, 0});
    EXPECT_TRUE(std::isfinite(ray.direction.x) && std::isfinite(ray.origin.y));
}

}  // namespace
}  // namespace ember::camera
