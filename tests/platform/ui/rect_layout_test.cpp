/*
 * Checks how a rectangle described by anchors, pivot, size, rotation and scale is placed on its
 * parent. Resolve turns a RectDesc and an already resolved parent into a ResolvedRect, so nested
 * layouts are resolved from the outside in. The tests compare corners, centre and pivot in screen
 * coordinates with hand-computed points, and Contains is tried on turned, scaled, flattened and
 * mirrored rectangles.
 */
#include "platform/ui/rect_layout.h"

#include <gtest/gtest.h>

#include "platform/math/near.h"

namespace ember::ui {
namespace {

using ember::testing::Text;
using ember::testing::VecNear;

// The shared root parent: its origin is the bottom-left corner and Y points up, so expected values
// can be read directly as pixels.
const ResolvedRect kScreen = ScreenRect({720, 1280});

TEST(RectLayout, AnchorsPivotAndSizePlaceTheRectangleOnItsParent) {
    // The size delta is added to the span of the anchors. For the top bar, 720 - 40 = 680 wide
    // about x = 360 gives 20 to 700, and a pivot at the top edge hangs the 100 units down from
    // 1280 to 1180.
    struct Case { const char* what; RectDesc desc; glm::vec2 bottomLeft, topRight; };
    const Case kCases[] = {
        {"defaults: centred, 100 square", {}, {310, 590}, {410, 690}},
        {"stretched over the parent", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}, {0, 0}, {720, 1280}},
        {"bottom-left corner", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .anchoredPosition = {10, 20},
                                .sizeDelta = {100, 50}}, {10, 20}, {110, 70}},
        {"top-right corner", {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .anchoredPosition = {-10, -10},
                              .sizeDelta = {200, 80}}, {510, 1190}, {710, 1270}},
        {"top bar with side margins", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1},
                                       .sizeDelta = {-40, 100}}, {20, 1180}, {700, 1280}},
        {"lower half inset by 10", {.anchorMin = {0, 0}, .anchorMax = {1, 0.5f}, .sizeDelta = {-20, -20}},
         {10, 10}, {710, 630}},
        {"scaled about its pivot", {.pivot = {0, 0}, .scale = {2, 0.5f}}, {360, 640}, {560, 690}},
    };
    for (const auto& [what, desc, bottomLeft, topRight] : kCases) {
        const ResolvedRect rect = Resolve(desc, kScreen);
        const auto corners = rect.Corners();
        // Corner 0 is the bottom-left and corner 2 the top-right, opposite ends of a diagonal,
        // which fixes an unrotated rectangle completely.
        EXPECT_TRUE(VecNear(corners[0], bottomLeft, 1e-3f)) << what;
        EXPECT_TRUE(VecNear(corners[2], topRight, 1e-3f)) << what;
        EXPECT_TRUE(VecNear(rect.Centre(), (bottomLeft + topRight) * 0.5f, 1e-3f)) << what;
    }
}

TEST(RectLayout, ChildrenTurnAndScaleWithTheirParent) {
    const ResolvedRect parent = Resolve({.sizeDelta = {200, 200}, .rotationDegrees = 90, .scale = {2, 2}}, kScreen);
    // Anchored to the parent's right-middle: turned a quarter, that point lies above the centre,
    // at twice the distance.
    const ResolvedRect child = Resolve({.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .sizeDelta = {20, 10}}, parent);
    // The anchor lies 100 units right of the parent's centre; doubled to 200 and turned to point
    // up, it moves (360, 640) to (360, 840).
    EXPECT_TRUE(VecNear(child.Centre(), {360, 840}, 1e-3f));
    // The corner offset (-10, -5) doubles to (-20, -10) and turns to (10, -20), which gives (370,
    // 820).
    EXPECT_TRUE(VecNear(child.Corners()[0], {370, 820}, 1e-3f)) << "its bottom-left, turned a quarter";
    EXPECT_FLOAT_EQ(child.rotationDegrees, 90.0f);
    EXPECT_TRUE(VecNear(child.scale, {2, 2}, 0.0f));
    EXPECT_TRUE(VecNear(child.Size(), {20, 10}, 0.0f)) << "size stays in own units";

    const ResolvedRect grandchild = Resolve({.anchoredPosition = {0, 5}, .rotationDegrees = -30, .scale = {0.5f, 0.5f}},
                                            child);
    EXPECT_TRUE(VecNear(grandchild.Pivot(), {350, 840}, 1e-3f)) << "child's up is the screen's left";
    // Rotations add along the chain, 90 - 30 = 60, while scales multiply, 2 * 0.5 = 1.
    EXPECT_FLOAT_EQ(grandchild.rotationDegrees, 60.0f);
    EXPECT_TRUE(VecNear(grandchild.scale, {1, 1}, 0.0f));
}

TEST(RectLayout, HitTestHonoursRotationAndScale) {
    const ResolvedRect plain = Resolve({}, kScreen);
    // The right tip lies at 360 + 70.7 = 430.7, so 430 hits and 432 misses. The point (405, 685)
    // is 63.6 from the centre towards a side that is only 50 away, so it misses too.
    const ResolvedRect diamond = Resolve({.rotationDegrees = 45}, kScreen);  // half-diagonal 70.7
    const ResolvedRect doubled = Resolve({.scale = {2, 2}}, kScreen);
    // A zero scale cannot be undone to bring the point into the rectangle's own units, so even the
    // centre must miss.
    const ResolvedRect flat = Resolve({.scale = {1, 0}}, kScreen);
    // A negative scale swaps left and right but still covers an area: the offset (40, 40) maps to
    // (-40, 40), inside the half-size of 50.
    const ResolvedRect mirrored = Resolve({.scale = {-1, 1}}, kScreen);
    struct Case { const char* what; const ResolvedRect& rect; glm::vec2 point; bool want; };
    const Case kCases[] = {
        {"centre", plain, {360, 640}, true},
        {"right edge", plain, {410, 640}, true},
        {"top-left corner", plain, {310, 690}, true},
        {"just past the right edge", plain, {410.5f, 640}, false},
        {"diamond's right tip", diamond, {430, 640}, true},
        {"beyond the tip", diamond, {432, 640}, false},
        {"the square's corner, cut off by the turn", diamond, {405, 685}, false},
        {"inside the doubled rect", doubled, {455, 730}, true},
        {"outside it", doubled, {465, 640}, false},
        {"a rect scaled flat", flat, {360, 640}, false},
        {"a mirrored rect", mirrored, {400, 680}, true},
    };
    for (const auto& [what, rect, point, want] : kCases) EXPECT_EQ(Contains(rect, point), want) << what << " " << Text(point);
}

}  // namespace
}  // namespace ember::ui
