// The safe circle's marker on the battle HUD: hidden while the circle's nearest edge is in view,
// otherwise pinned to the screen's border towards it with the distance, and the warning while the
// player's army stands outside the circle.
#include <gtest/gtest.h>

#include <string>

#include "arena/battle_world.h"
#include "arena/circle_edge_marker.h"
#include "content/circle_marker_objects.h"
#include "platform/camera/camera.h"
#include "platform/ui/ui_elements.h"

namespace ember::arena {
namespace {

using test::BattleWorld;
using test::SaveWith;

TEST(CircleEdgeMarker, PointsAtTheNearestEdgeWhileItIsOutOfViewAndWarnsWhenTheArmyIsOutside) {
    enum class Side { Hidden, Right, Left };
    struct Case {
        const char* what;
        float circleSize;
        glm::vec3 player;
        Side side;             // where the marker stands on screen
        std::string says;      // its label, when shown
        bool isWarned;
    };
    const Case kCases[] = {
        {"the wide circle from the entry point", 75.0f, {5, 0, 0}, Side::Right, "SAFE ZONE 70 m", false},
        {"the wide circle from the far left", 75.0f, {-60, 0, 0}, Side::Left, "SAFE ZONE 15 m", false},
        {"outside on the left, the way back to the right", 20.0f, {-40, 0, 0}, Side::Right, "SAFE ZONE 20 m", true},
        {"a small circle in view ahead", 8.0f, {0, 0, 0}, Side::Hidden, "", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        BattleWorld w({.save = SaveWith({{"DragonLVL1", 1}})});
        w.PressFight();
        w.Circle().SetSettings(true, c.circleSize, 0.0f);  // holds its size
        w.Player().tr->SetPosition(c.player);
        w.world.Seconds(2.0);  // the follow camera settles on the zone
        GameObject* marker = w.world.GetRuntime().FindActive(content::kCircleMarkerName);
        GameObject* warning = w.world.GetRuntime().FindActive(content::kCircleWarningName);
        EXPECT_EQ(warning != nullptr, c.isWarned);
        if (c.side == Side::Hidden) {
            EXPECT_EQ(marker, nullptr);
            continue;
        }
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->FindChild("Distance")->GetComponent<ui::Text>()->text, c.says);
        const glm::vec2 at = marker->GetComponent<ui::RectTransform>()->Resolve().Centre();
        const glm::vec2 screen = w.world.GetRuntime().ScreenSize();
        if (c.side == Side::Right) {
            EXPECT_GT(at.x, 0.6f * screen.x) << at.x;
        } else {
            EXPECT_LT(at.x, 0.4f * screen.x) << at.x;
        }
        EXPECT_GT(at.x, 0.0f);
        EXPECT_LT(at.x, screen.x);
        EXPECT_GT(at.y, 0.0f);
        EXPECT_LT(at.y, screen.y);
    }
}

// Both parts go with the battle HUD (a result hides it) and with the circle (back on the board).
TEST(CircleEdgeMarker, LeavesWithTheBattle) {
    for (const bool isHudHidden : {true, false}) {
        SCOPED_TRACE(isHudHidden ? "the battle HUD hidden" : "the circle hidden");
        BattleWorld w({.save = SaveWith({{"DragonLVL1", 1}})});
        w.PressFight();
        w.Player().tr->SetPosition({-90, 0, 0});
        w.world.Seconds(1.0);
        ASSERT_NE(w.world.GetRuntime().FindActive(content::kCircleWarningName), nullptr);
        ASSERT_NE(w.world.GetRuntime().FindActive(content::kCircleMarkerName), nullptr);
        if (isHudHidden) {
            w.Screens().battleHud.inGamePanel->SetActive(false);
        } else {
            w.Circle().SetSettings(false, 0.0f, 0.0f);
        }
        w.world.Frames(1);
        EXPECT_EQ(w.world.GetRuntime().FindActive(content::kCircleWarningName), nullptr);
        EXPECT_EQ(w.world.GetRuntime().FindActive(content::kCircleMarkerName), nullptr);
    }
}

TEST(CircleEdgeMarker, TheBorderPinMeetsTheInsetRectangleAlongTheRay) {
    struct Case {
        glm::vec2 from, direction, want;
    };
    const glm::vec2 screen{720, 1280};
    const Case kCases[] = {
        {{360, 640}, {1, 0}, {620, 640}},      // straight right, 100 px in
        {{360, 640}, {0, -1}, {360, 300}},     // straight down, above the bottom's 300 px
        {{360, 640}, {1, 1}, {610, 890}},      // up and right: the top comes first, 390 px in
        {{360, 640}, {-0.2f, 1}, {310, 890}},  // up and a little left: through the top, 390 px in
        {{900, 640}, {0, 1}, {620, 890}},      // a start off the rectangle is brought onto it
        {{360, 640}, {0, 0}, {360, 640}},      // no direction: stays
    };
    for (const Case& c : kCases) {
        const glm::vec2 got = PinToScreenBorder(c.from, c.direction, screen, {100.0f, 390.0f}, 300.0f);
        EXPECT_NEAR(got.x, c.want.x, 1e-3f) << c.from.x << "," << c.from.y << " → " << c.direction.x << "," << c.direction.y;
        EXPECT_NEAR(got.y, c.want.y, 1e-3f) << c.from.x << "," << c.from.y << " → " << c.direction.x << "," << c.direction.y;
    }
}

}  // namespace
}  // namespace ember::arena
