// The zones' indicators: where an off-screen zone's panel is pinned, how the panel follows its
// zone, what it shows, and which kind the HUD hands out.
#include <gtest/gtest.h>

#include "ads/ads_controller_banner.h"
#include "arena/battle_world.h"
#include "arena/entity_zone_target_indicator.h"
#include "platform/camera/camera.h"
#include "platform/ui/ui_elements.h"
#include "support/test_world.h"
#include "units/money_chest.h"

namespace ember::arena {
namespace {

using test::BattleWorld;
using test::SaveWith;

// The border tests call the indicator's arithmetic directly on a bare canvas, with no zone and no
// frames; the others run a battle, where zones get their indicators and frames move and refresh
// them. Two kinds of lag shape the battle tests. The panel eases towards its goal, so moveSpeed is
// raised to 60 where only the goal matters, and the totals are rewritten on a timer, so the texts
// are read after waiting a little longer than kTotalsRefreshSeconds. Screen positions count from
// the bottom-left corner in pixels, while the inset is in canvas units.
constexpr float kInset = 70.0f;  // canvas units

// An indicator on a canvas of its own, for the border arithmetic.
struct BorderWorld {
    // The screen size is set before the canvas is made, so the canvas exists only at the size
    // under test.
    explicit BorderWorld(glm::ivec2 screen) {
        world.GetRuntime().SetScreenSize(screen);
        GameObject& root = world.GetScene().CreateObject("Canvas");
        root.AddComponent<ui::RectTransform>();
        canvas = &root.AddComponent<ui::Canvas>();
        GameObject& panel = world.GetScene().CreateObject("Indicator", &root);
        panel.AddComponent<ui::RectTransform>();
        indicator = &panel.AddComponent<EntityZoneTargetIndicator>();
        indicator->OutOfSightOffset = kInset;
        // The first two arguments are null, so this indicator is good only for methods that need
        // neither; the border tests call just those and run no frames.
        indicator->InitialiseTargetIndicator(nullptr, nullptr, canvas, false);
        banner = &world.GetScene().CreateObject("Banner").AddComponent<ads::AdsControllerBanner>();
    }
    // Holds the scene with the objects that the pointers below refer to, so they are valid only as
    // long as this struct lives.
    testing::TestWorld world;
    ui::Canvas* canvas = nullptr;
    EntityZoneTargetIndicator* indicator = nullptr;
    ads::AdsControllerBanner* banner = nullptr;
};

// The offset from the centre is shrunk until it first meets a side of the inset rectangle. For
// {1360, 1140} it is (1000, 500); the half sizes are 290 and 570, the smaller ratio is 290 / 1000
// = 0.29, and the result is (360 + 290, 640 + 145). A banner raises the lower side alone, to 2.5 ×
// 70 = 175, and at scale 2 the inset is 140 px.
TEST(TargetIndicatorBorder, AnOffScreenPointIsPinnedWhereTheLineFromTheCentreMeetsTheInsetRectangle) {
    struct Case {
        const char* what;
        glm::ivec2 screen;
        glm::vec2 point;  // px
        bool isBannerShowing;
        glm::vec2 want;   // px
    };
    // 720 × 1280 keeps the canvas at scale 1 (centre 360, 640); 1440 × 2560 doubles it.
    const Case kCases[] = {
        {"straight below", {720, 1280}, {360, -500}, false, {360, kInset}},
        {"straight below with a banner", {720, 1280}, {360, -500}, true, {360, 2.5f * kInset}},
        {"straight above with a banner", {720, 1280}, {360, 3000}, true, {360, 1280 - kInset}},
        {"straight right", {720, 1280}, {2000, 640}, false, {720 - kInset, 640}},
        {"right and up, out through the side", {720, 1280}, {1360, 1140}, false, {650, 640 + 145}},
        {"up and right, out through the top", {720, 1280}, {460, 2640}, false, {360 + 28.5f, 1280 - kInset}},
        {"left and down, out through the side", {720, 1280}, {-640, 540}, false, {kInset, 640 - 29}},
        {"straight right at scale 2", {1440, 2560}, {4000, 1280}, false, {720 + 2 * (360 - kInset), 1280}},
        {"straight below at scale 2", {1440, 2560}, {720, -10}, false, {720, 2 * kInset}},
    };
    for (const Case& c : kCases) {
        BorderWorld w(c.screen);
        // The flag changes after the indicator was set up, so pinning has to read the banner's
        // state at the time of the call.
        w.banner->isShowing = c.isBannerShowing;
        // The point goes in with a depth of 5 and must come out with z at 0, since a panel's place
        // is flat.
        const glm::vec3 pinned = w.indicator->OutOfRangeindicatorPositionB({c.point, 5.0f});
        EXPECT_NEAR(pinned.x, c.want.x, 1e-2f) << c.what;
        EXPECT_NEAR(pinned.y, c.want.y, 1e-2f) << c.what;
        EXPECT_EQ(pinned.z, 0.0f) << c.what;
    }
}

// Both ends of each range belong to the screen: x = 720 is on it and 720.01 is off. A depth of 0
// still counts, while -0.01 does not, even at the screen's centre.
TEST(TargetIndicatorBorder, TheScreensBordersCountAsOnScreenAndBehindTheCameraNever) {
    struct Case {
        glm::vec3 point;
        bool isOnScreen;
    };
    const Case kCases[] = {{{720, 640, 5}, true},     {{720.01f, 640, 5}, false}, {{0, 0, 0}, true},
                           {{-0.01f, 300, 5}, false}, {{360, 1280, 5}, true},   {{360, 1280.01f, 5}, false},
                           {{360, 640, -0.01f}, false}};
    BorderWorld w({720, 1280});
    for (const Case& c : kCases) {
        EXPECT_EQ(w.indicator->IsOnScreen(c.point), c.isOnScreen) << c.point.x << ", " << c.point.y << ", " << c.point.z;
    }
}

TEST(TargetIndicator, ThePanelFloatsAboveItsZoneAndEasesTowardsItsGoal) {
    BattleWorld w({.save = SaveWith({{"DragonLVL1", 1}})});
    w.PressFight();
    w.world.Seconds(1.5);  // the camera has blended onto the zone and holds still
    EntityZoneTargetIndicator* indicator = w.Player().targetIndicator;
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->Object().Parent(), w.Screens().battleHud.inGamePanel);
    EXPECT_TRUE(indicator->TargetIndicator->ActiveSelf());
    const camera::Camera& camera = *camera::Camera::Main(w.world.GetRuntime());

    // A fast panel lands on its goal in one frame: the zone's point, YOffset above its centre.
    indicator->moveSpeed = 60.0f;  // × 1/60 s: the whole way
    w.world.Frames(2);
    const glm::vec3 above = camera.WorldToScreenPoint(w.Player().tr->Position() + glm::vec3(0, indicator->YOffset, 0));
    EXPECT_NEAR(indicator->Position().x, above.x, 0.5f);
    EXPECT_NEAR(indicator->Position().y, above.y, 0.5f);

    // At the usual speed it covers a sixth of the way in a frame of 1/60 s.
    indicator->moveSpeed = kDefaultIndicatorMoveSpeed;
    // A start well away from the goal makes the eased step measurable: from 100 towards 400 one
    // frame would end at 150.
    const glm::vec3 from(100.0f, 100.0f, 0.0f);
    indicator->SetPosition(from);
    w.world.Frames(1);
    const glm::vec3 goal = camera.WorldToScreenPoint(w.Player().tr->Position() + glm::vec3(0, indicator->YOffset, 0));
    // WorldToScreenPoint returns the depth in z, so it is replaced by 0 before the step is worked
    // out. The divisor of 6 matches a default speed of 10, as 10 × 1/60 is a sixth; it has to
    // change along with that constant.
    const glm::vec3 want = from + (glm::vec3(goal.x, goal.y, 0) - from) / 6.0f;
    EXPECT_NEAR(indicator->Position().x, want.x, 1.0f);
    EXPECT_NEAR(indicator->Position().y, want.y, 1.0f);

    // Hidden with the ring, shown again with it.
    w.Player().circle->SetActive(false);
    w.world.Frames(1);
    EXPECT_FALSE(indicator->TargetIndicator->ActiveSelf());
    // Only the visible part is switched off. The object that carries the component stays active,
    // and the same component shows the panel again a frame after the ring returns.
    EXPECT_TRUE(indicator->Object().ActiveSelf()) << "the component stays";
    w.Player().circle->SetActive(true);
    w.world.Frames(1);
    EXPECT_TRUE(indicator->TargetIndicator->ActiveSelf());
}

TEST(TargetIndicator, AZoneOffScreenOrBehindTheCameraIsPinnedToTheBorder) {
    BattleWorld w({.save = SaveWith({{"DragonLVL1", 1}})});
    w.PressFight();
    w.Player().tr->SetPosition({5.0f, 0.0f, 25.0f});  // the camera looks on from behind it, at about z = 10
    w.world.Seconds(1.5);  // the camera has blended onto the player's zone
    BotZone& far = w.AddBot({-40.0f, 0.0f, 40.0f}, {"MonsterLVL1"});
    BotZone& behind = w.AddBot({5.0f, 0.0f, -40.0f}, {"MonsterLVL1"});
    w.world.Frames(2);
    for (BotZone* zone : {&far, &behind}) {
        ASSERT_NE(zone->targetIndicator, nullptr);
        // At 60 the next frame of 1/60 s covers the whole way, so the position can be compared
        // with the goal without easing.
        zone->targetIndicator->moveSpeed = 60.0f;
    }
    w.world.Frames(1);
    const camera::Camera& camera = *camera::Camera::Main(w.world.GetRuntime());
    for (BotZone* zone : {&far, &behind}) {
        EntityZoneTargetIndicator& indicator = *zone->targetIndicator;
        glm::vec3 p = camera.WorldToScreenPoint(zone->tr->Position() + glm::vec3(0, indicator.YOffset, 0));
        const bool isBehind = p.z < 0.0f;
        EXPECT_EQ(isBehind, zone == &behind);
        // A point behind the camera projects mirrored and with a negative depth, so the vector is
        // negated before it is pinned; the expected place has to start from the same flipped
        // point.
        if (isBehind) p = -p;
        const glm::vec3 want = indicator.OutOfRangeindicatorPositionB(p);
        EXPECT_NEAR(indicator.Position().x, want.x, 0.5f);
        EXPECT_NEAR(indicator.Position().y, want.y + indicator.Lift(), 0.5f) << "pinned, then lifted clear by the layout";
        EXPECT_TRUE(indicator.IsPinned());
        const glm::vec2 screen(w.world.GetRuntime().ScreenSize());
        // Touching one side is enough, as a pinned point meets a single side except in a corner.
        // The inset is used as pixels here, which fits a canvas at scale 1 with no banner showing.
        const bool isOnBorder = std::abs(want.x - indicator.OutOfSightOffset) < 0.5f ||
                                std::abs(want.x - (screen.x - indicator.OutOfSightOffset)) < 0.5f ||
                                std::abs(want.y - indicator.OutOfSightOffset) < 0.5f ||
                                std::abs(want.y - (screen.y - indicator.OutOfSightOffset)) < 0.5f;
        EXPECT_TRUE(isOnBorder) << want.x << ", " << want.y;
    }
    // Screen y grows upwards, so the lower half is below half the height.
    EXPECT_LT(behind.targetIndicator->Position().y, w.world.GetRuntime().ScreenSize().y / 2)
        << "a zone behind the camera shows at the bottom";
}

TEST(TargetIndicator, TotalsCountLivingUnitsAndChestMoneyIsWrittenOnce) {
    BattleWorld w({.save = SaveWith({{"DragonLVL1", 1}})});
    w.PressFight();
    // The order matters: the checks below use index 0 as the chest and index 2 as the one unit
    // left alive.
    BotZone& chestArmy = w.AddBot({-20.0f, 0.0f, 20.0f}, {"MoneyChestLVL2", "MonsterLVL3", "DragonLVL2"});
    BotZone& plainArmy = w.AddBot({20.0f, 0.0f, 20.0f}, {"MonsterLVL1"});
    w.world.Seconds(kTotalsRefreshSeconds + 0.1);
    EntityZoneTargetIndicator& chestPanel = *chestArmy.targetIndicator;
    EntityZoneTargetIndicator& plainPanel = *plainArmy.targetIndicator;
    EntityZoneTargetIndicator& playerPanel = *w.Player().targetIndicator;

    EXPECT_TRUE(chestPanel.haveChest);
    EXPECT_TRUE(chestPanel.moneyCountTab->ActiveSelf());
    EXPECT_FALSE(plainPanel.haveChest);
    EXPECT_FALSE(plainPanel.moneyCountTab->ActiveSelf());
    EXPECT_FALSE(playerPanel.haveChest);
    const auto& chest = *chestArmy.allEntity[0]->Object().GetComponent<units::MoneyChest>();
    // Taken while the chest is whole, to be compared with the panel once it has broken.
    const std::string chestMoney = std::to_string(chest.currentMoneyCount);
    EXPECT_EQ(chestPanel.moneyCountText->text, chestMoney);
    EXPECT_EQ(chestPanel.healthText->text, std::to_string(chestArmy.GetEntityHealth()));
    EXPECT_EQ(chestPanel.damageText->text, std::to_string(chestArmy.GetEntityDamage()));

    // Dead units stay in allEntity, so index 2 still names the survivor after two deaths; the
    // totals therefore have to leave the dead out themselves.
    chestArmy.allEntity[0]->Death(false);  // the chest breaks
    chestArmy.allEntity[1]->Death(false);
    w.world.Seconds(kTotalsRefreshSeconds + 0.1);
    EXPECT_EQ(chestPanel.healthText->text, std::to_string(chestArmy.allEntity[2]->currentHealth)) << "the living only";
    EXPECT_EQ(chestPanel.damageText->text, std::to_string(chestArmy.allEntity[2]->currentDamage));
    // Health and damage have just been rewritten for the survivor, yet the money text keeps the
    // amount of the broken chest.
    EXPECT_EQ(chestPanel.moneyCountText->text, chestMoney) << "not refreshed";
}

// The totals change at most every half second, however often the army changes.
TEST(TargetIndicator, TheTotalsAreRewrittenAtMostEveryHalfSecond) {
    BattleWorld w({.save = SaveWith({{"DragonLVL1", 1}})});
    w.PressFight();
    BotZone& army = w.AddBot({20.0f, 0.0f, 20.0f}, {"MonsterLVL3", "DragonLVL2", "MonsterLVL1"});
    w.world.Seconds(kTotalsRefreshSeconds + 0.1);
    const ui::Text& health = *army.targetIndicator->healthText;
    army.allEntity[0]->Death(false);
    // Copied before another frame runs, so it still holds the total from before the death, and a
    // change in the text marks the next refresh.
    const std::string before = health.text;
    // Stopping at the very refresh fixes the start of the next interval. With half a second
    // between refreshes, the second death must not show 0.4 s later but must show at 0.6 s.
    ASSERT_TRUE(w.RunUntil([&] { return health.text != before; }, kTotalsRefreshSeconds + 0.1));
    army.allEntity[1]->Death(false);  // just after a refresh
    const std::string refreshed = health.text;
    w.world.Seconds(kTotalsRefreshSeconds - 0.1);
    EXPECT_EQ(health.text, refreshed) << "not before half a second";
    w.world.Seconds(0.2);
    EXPECT_EQ(health.text, std::to_string(army.allEntity[2]->currentHealth));
}

TEST(UIControllerAddTargetIndicator, ThePlayersIndicatorIsNeverAChestIndicator) {
    BattleWorld w({.save = SaveWith({{"DragonLVL1", 1}})});
    w.PressFight();
    auto* chest = core::ObjectPooling::Instante->GetObject("MoneyChestLVL1", true)->GetComponent<units::Entity>();
    w.world.Frames(1);
    // The chest is put into the player's list by hand, so both calls below see the same army and
    // only their second argument differs.
    w.Player().allEntity.push_back(chest);
    EntityZoneTargetIndicator* indicator = w.Screens().AddTargetIndicator(w.Player(), true);
    ASSERT_NE(indicator, nullptr);
    EXPECT_FALSE(indicator->haveChest);
    EXPECT_NE(indicator, w.Player().targetIndicator) << "a second copy from the pool";
    EntityZoneTargetIndicator* enemyKind = w.Screens().AddTargetIndicator(w.Player(), false);
    EXPECT_TRUE(enemyKind->haveChest) << "the same army as another zone's";
}

// In the first frames of a battle every panel that shows already reads its army's totals and
// stands in its place: none reads 0 and 0, none waits in the bottom-left corner.
TEST(TargetIndicator, TheFirstFramesOfABattleShowNoEmptyPanelAndNoneInTheCorner) {
    BattleWorld w;
    // Both battles run in one world, so the second one also covers panels and places left over
    // from the first.
    for (int battle = 0; battle < 2; ++battle) {
        SCOPED_TRACE(battle == 0 ? "first battle" : "second battle");
        w.Screens().StartBattle();
        // Counts the panels that were checked. If none ever showed, the loop would test nothing
        // and still pass, so the count must end above zero.
        int shown = 0;
        for (int frame = 0; frame < 30; ++frame) {
            w.world.Frames(1);
            std::vector<EntityZone*> zones = {&w.Player()};
            // The list of bots is read anew each frame, so zones added or removed during the
            // battle are followed.
            for (GameObject* bot : LevelController::Instante->botsInLevel) zones.push_back(bot->GetComponent<BotZone>());
            for (EntityZone* zone : zones) {
                const EntityZoneTargetIndicator* indicator = zone != nullptr ? zone->targetIndicator : nullptr;
                // ActiveInHierarchy also looks at the parents, so a panel under a hidden parent is
                // skipped as not visible.
                if (indicator == nullptr || !indicator->TargetIndicator->ActiveInHierarchy()) continue;
                ++shown;
                EXPECT_NE(indicator->healthText->text, "0") << "frame " << frame;
                EXPECT_NE(indicator->damageText->text, "0") << "frame " << frame;
                // The length is the distance from the bottom-left corner in pixels; a panel that
                // was never placed would sit at 0.
                EXPECT_GT(glm::length(glm::vec2(indicator->Position())), 100.0f) << "frame " << frame;
            }
        }
        EXPECT_GT(shown, 0);
        w.Player().tr->SetPosition({40.0f, 0.0f, 40.0f});  // the next battle's panel starts far from here
        w.Game().LeaveBattle(false);
        w.world.Seconds(0.5);
    }
}

}  // namespace
}  // namespace ember::arena
