/*
 * Checks how a screen size in pixels becomes a canvas size in units and a scale factor.
 * ScaleFactor picks the factor, CanvasRect builds a rectangle from it, and Resolve places controls
 * on that rectangle, with corners given in screen pixels. The default mode is compared with
 * matching width, height or a blend, then tested for keeping reference-layout controls on screen.
 * Degenerate sizes must still give finite results.
 */
#include "platform/ui/canvas_scaler.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/math/near.h"

namespace ember::ui {
namespace {

using ember::testing::Text;
using ember::testing::VecNear;

TEST(CanvasScaler, FactorAndCanvasSizeFollowTheScreen) {
    // The default takes the smaller of the two ratios: 768x1024 gives 768/720 = 1.07 and 1024/1280
    // = 0.8, so the factor is 0.8 and the canvas 960x1280 units.
    const CanvasScalerDesc keep;
    const CanvasScalerDesc width{.match = ScreenMatch::WidthOrHeight, .matchWidthOrHeight = 0};
    const CanvasScalerDesc height{.match = ScreenMatch::WidthOrHeight, .matchWidthOrHeight = 1};
    // The blend is geometric: 1440/720 = 2 and 640/1280 = 0.5 combine to 1, where a plain average
    // would give 1.25.
    const CanvasScalerDesc between{.match = ScreenMatch::WidthOrHeight, .matchWidthOrHeight = 0.5f};
    // A weight above 1 is treated as 1, so the result equals matching the height: 2400/1280 =
    // 1.875.
    const CanvasScalerDesc beyond{.match = ScreenMatch::WidthOrHeight, .matchWidthOrHeight = 3};
    // The description is held by reference, so the named descriptions above must outlive the
    // table.
    struct Case { const char* what; const CanvasScalerDesc& desc; glm::vec2 screen; float factor; glm::vec2 units; };
    const Case kCases[] = {
        {"the reference screen", keep, {720, 1280}, 1.0f, {720, 1280}},
        {"same aspect, larger", keep, {1080, 1920}, 1.5f, {720, 1280}},
        {"taller phone: gains height", keep, {1080, 2400}, 1.5f, {720, 1600}},
        {"wider screen: gains width", keep, {1440, 1280}, 1.0f, {1440, 1280}},
        {"tablet portrait", keep, {768, 1024}, 0.8f, {960, 1280}},
        {"small screen", keep, {360, 640}, 0.5f, {720, 1280}},
        {"match width", width, {1080, 2400}, 1.5f, {720, 1600}},
        {"match height", height, {1080, 2400}, 1.875f, {576, 1280}},
        {"halfway: double and half cancel", between, {1440, 640}, 1.0f, {1440, 640}},
        {"match clamps to height", beyond, {1080, 2400}, 1.875f, {576, 1280}},
    };
    for (const auto& [what, desc, screen, factor, units] : kCases) {
        EXPECT_NEAR(ScaleFactor(desc, screen), factor, 1e-5f) << what;
        const ResolvedRect canvas = CanvasRect(desc, screen);
        EXPECT_TRUE(VecNear(canvas.Size(), units, 1e-2f)) << what;
        EXPECT_TRUE(VecNear(canvas.Size() * canvas.scale, screen, 1e-2f)) << what << ": units times scale are pixels";
        EXPECT_TRUE(VecNear(canvas.Corners()[0], {0, 0}, 1e-2f)) << what;
        EXPECT_TRUE(VecNear(canvas.Corners()[2], screen, 1e-2f)) << what;
    }
}

TEST(CanvasScaler, KeepingTheReferenceVisibleNeverCutsAControl) {
    // Controls at the four corners of the reference layout, and bars pinned to its edges.
    const RectDesc kControls[] = {
        {.anchoredPosition = {-310, -590}}, {.anchoredPosition = {310, -590}},
        {.anchoredPosition = {-310, 590}},  {.anchoredPosition = {310, 590}},
        {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .sizeDelta = {0, 120}},
        {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .sizeDelta = {200, 200}},
    };
    const glm::vec2 kScreens[] = {{720, 1280}, {1080, 2400}, {1440, 1280}, {768, 1024}, {2560, 1080}, {1170, 2532}};
    for (const glm::vec2 screen : kScreens) {
        const ResolvedRect canvas = CanvasRect({}, screen);
        // The corner controls touch the reference edge exactly, 310 + 50 = 360 from the centre, so
        // any cropping of the reference pushes one off screen.
        for (const RectDesc& control : kControls) {
            for (const glm::vec2 corner : Resolve(control, canvas).Corners()) {
                // The slack of a hundredth of a pixel absorbs rounding for controls that lie right
                // on the edge.
                EXPECT_TRUE(corner.x >= -1e-2f && corner.y >= -1e-2f && corner.x <= screen.x + 1e-2f &&
                            corner.y <= screen.y + 1e-2f)
                    << "corner " << Text(corner) << " off screen " << Text(screen);
            }
        }
    }
    // Matching the width alone cuts the reference on a wide screen: that is why it is not the default.
    const ResolvedRect cut = CanvasRect({.match = ScreenMatch::WidthOrHeight}, {1440, 1280});
    // Width matching gives 1440/720 = 2, so the top of this control lies at 640 + (590 + 50) * 2 =
    // 1920 pixels, above the 1280 of the screen.
    EXPECT_GT(Resolve(kControls[3], cut).Corners()[2].y, 1280.0f);
}

TEST(CanvasScaler, EmptyScreenOrReferenceStillGivesAFiniteCanvas) {
    // Covers both sides zero, one side zero and a negative side. The canvas size is the screen
    // divided by the factor, so a factor of zero would make it infinite or undefined.
    for (const glm::vec2 screen : {glm::vec2(0, 0), glm::vec2(720, 0), glm::vec2(-5, 100)}) {
        const float factor = ScaleFactor({}, screen);
        EXPECT_TRUE(std::isfinite(factor) && factor > 0.0f) << Text(screen);
        const ResolvedRect canvas = CanvasRect({.match = ScreenMatch::WidthOrHeight, .matchWidthOrHeight = 0.5f}, screen);
        EXPECT_TRUE(std::isfinite(canvas.Size().x) && std::isfinite(canvas.Size().y)) << Text(screen);
    }
    // A zero reference would otherwise be the divisor in the ratio of screen to reference.
    EXPECT_TRUE(std::isfinite(ScaleFactor({.referenceResolution = {0, 0}}, {720, 1280})));
}

}  // namespace
}  // namespace ember::ui
