// The lobby's top panel, its level map, the buttons around the board and the balance's count.
#include <algorithm>

#include <gtest/gtest.h>

#include "ads/ad_world.h"
#include "arena/game_controller.h"
#include "arena/level_controller.h"
#include "merge/merge_grid.h"
#include "platform/camera/camera.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_state_animator.h"
#include "ui/level_badges.h"
#include "ui/level_button_unlock.h"
#include "ui/map_point.h"
#include "ui/money_label.h"
#include "ui/start_fight_button.h"
#include "ui/ui_controller.h"

namespace ember::ui {
namespace {

using ads::test::AdWorld;
using ads::test::AdWorldDesc;

// Both level fields get the same number, so a case can't start with the two at odds. Only the save
// is filled in; the rest of the description keeps its defaults.
AdWorldDesc AtLevel(std::int32_t level, std::int32_t money = 600) {
    core::SaveData record = core::DefaultSaveData();
    record.level = level;
    record.globalCurrentLevel = level;
    record.money = money;
    return {.save = record};
}

// Reads the singleton anew at each call, so tests that build one AdWorld per case reach the
// controller of the world now alive, not one kept from the last case. A world must exist before it
// is called.
UIController& Screens() { return *UIController::Instante; }

// A failed ASSERT here leaves only this helper, not the test that called it. The frame after the
// click lets the scene react before the caller looks at it.
void Click(const char* name, AdWorld& ads) {
    GameObject* object = ads.world.GetRuntime().ActiveScene().FindAny(name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<Button>()->Click();
    ads.world.Frames(1);
}

TEST(LevelMap, LevelsComeInBlocksOfFive) {
    // The pair is the slot of the level within its block, then the zero-based index of the block's
    // first level. Level 10 is index 9, so slot 9 % 5 = 4 in the block that starts at index 5;
    // level 11 opens the next block at slot 0, index 10.
    struct Case { std::int32_t level; LevelMapSlots want; };
    constexpr Case kCases[] = {{1, {0, 0}}, {2, {1, 0}}, {5, {4, 0}}, {6, {0, 5}}, {10, {4, 5}}, {11, {0, 10}}};
    for (const auto& [level, want] : kCases) EXPECT_EQ(LevelMapFor(level), want) << level;
}

TEST(LobbyTopPanel, TheSlotsAndChestMarkersFollowTheCurrentLevel) {
    // The count is read from a world that is gone again before the loop builds its own, so no two
    // worlds are alive together.
    const std::int32_t levelCount = [] {
        AdWorld ads;
        return static_cast<std::int32_t>(arena::LevelController::Instante->allLevels.size());
    }();
    bool sawChest = false;
    // 1 and 5 are the two ends of the first block and 6 opens the second. 12 lies inside the
    // third, or gives way to the last level if the list is shorter.
    for (std::int32_t level : {1, 5, 6, std::min(levelCount, 12)}) {
        SCOPED_TRACE(level);
        AdWorld ads(AtLevel(level));
        const arena::LevelController& levels = *arena::LevelController::Instante;
        ASSERT_EQ(levels.currentLevel, level);
        EXPECT_EQ(Screens().lobby.levelText->text, "LEVEL " + std::to_string(level));
        // A marker shown before stays hidden unless its level has a chest.
        for (MapPoint* point : Screens().lobby.mapPoints) point->Object().SetActive(true);
        // Called directly, with no frame run after it, so the sprites and markers checked below
        // must be set by the time the call returns.
        Screens().UpdateTopPanelInfo();
        const LevelMapSlots map = LevelMapFor(level);
        for (std::int32_t k = 0; k < kLevelMapSlots; ++k) {
            SCOPED_TRACE(k);
            // Slots before the current one are completed and those after it are still to come. On
            // level 5 slots 0 to 3 are completed and slot 4 is current; on level 6 slot 0 is
            // current and none is completed.
            const std::string& want = k < map.currentSlot    ? Screens().lobby.progressBarCompletedLevel
                                      : k == map.currentSlot ? Screens().lobby.progressBarCurrentLevel
                                                             : Screens().lobby.progressBarNextLevel;
            EXPECT_EQ(Screens().lobby.progressBarLevels[k]->sprite, want);
            const MapPoint& point = *Screens().lobby.mapPoints[k];
            // Chests are asked for by zero-based index, not by level number: on level 12 the block
            // starts at index 10, so slot 1 asks for index 11, which is level 12 itself.
            const bool hasChest = levels.HaveChestInLevel(map.firstLevelIndex + k);
            EXPECT_EQ(point.Object().ActiveSelf(), hasChest);
            sawChest = sawChest || hasChest;
            if (hasChest) {
                // The state is asked for only where a chest exists. Every state other than
                // ClosedChest is expected to show the opened sprite.
                const bool isClosed = levels.GetChestStateInlevel(map.firstLevelIndex + k) == arena::MapPointType::ClosedChest;
                EXPECT_EQ(point.icon->sprite, isClosed ? point.closedChest : point.openedChest);
            }
        }
    }
    EXPECT_TRUE(sawChest) << "the level list should hold a chest in these blocks, or the markers go untested";
}

TEST(LobbyTopPanel, TheLevelLabelStartsAgainAtOneAfterTheLastLevel) {
    AdWorld ads;
    arena::LevelController& levels = *arena::LevelController::Instante;
    const auto levelCount = static_cast<std::int32_t>(levels.allLevels.size());
    // Starting on level 1, one call fewer than there are levels ends on the last one: with 12
    // levels, 11 calls. The next call below is the one that wraps round.
    for (std::int32_t k = 1; k < levelCount; ++k) levels.NextLevel();
    ads.world.Frames(1);
    EXPECT_EQ(Screens().lobby.levelText->text, "LEVEL " + std::to_string(levelCount));
    levels.NextLevel();
    // The test never refreshes the panel by hand here, so the label and the bar must have followed
    // NextLevel by the end of this frame.
    ads.world.Frames(1);
    EXPECT_EQ(Screens().lobby.levelText->text, "LEVEL 1");
    EXPECT_EQ(Screens().lobby.progressBarLevels[0]->sprite, Screens().lobby.progressBarCurrentLevel);
}

TEST(LobbyTopPanel, TheBalanceCountsToANewAmountInsteadOfJumping) {
    // One fall, one long rise, and a change of 1, which has no whole amount between old and new
    // and so is left out of the midway checks.
    for (std::int32_t change : {-200, 1, 5000}) {
        SCOPED_TRACE(change);
        AdWorld ads;
        arena::GameController& game = *arena::GameController::Instante;
        const std::int32_t before = game.wallet.ShownBalance();
        EXPECT_EQ(Screens().lobby.moneyText->Shown(), before);
        game.wallet.SetShownBalance(game.wallet.ShownBalance() + change);
        Screens().UpdateTopPanelInfo();
        ads.world.Frames(1);
        // Read after a single frame, while the count should still be on its way.
        const std::int32_t midway = Screens().lobby.moneyText->Shown();
        if (std::abs(change) > 1) {
            EXPECT_NE(midway, before + change) << "a change of more than one is never shown at once";
            // Compares directions: for -200 the label must already have dropped below the old
            // amount, while for 5000 it must not have.
            EXPECT_EQ(midway - before < 0, change < 0) << "the count heads for the new amount";
        }
        // The 0.2 is a margin past the full length of the roll, so the count must have settled on
        // the exact amount.
        ads.world.Seconds(kMoneyRollSeconds + 0.2);
        EXPECT_EQ(Screens().lobby.moneyText->Shown(), before + change);
        // The drawn text is checked apart from the number, since Shown() alone would not prove
        // that the Text component was updated.
        EXPECT_EQ(Screens().lobby.moneyText->Object().GetComponent<Text>()->text, std::to_string(before + change));
    }
}

TEST(LobbyTopPanel, TheCollectionMarkerShowsWhileEitherNewCardKeyIsSet) {
    struct Case { const char* key; bool want; };
    const Case kCases[] = {{nullptr, false}, {"have_new_card_dragon", true}, {"have_new_card_monster", true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.key != nullptr ? c.key : "no key");
        AdWorld ads;
        // Writing 0 to both keys first leaves the case's own key as the only one set. The case
        // without a key proves that the marker also goes off.
        ads.world.Prefs().SetInt("have_new_card_dragon", 0);
        ads.world.Prefs().SetInt("have_new_card_monster", 0);
        if (c.key != nullptr) ads.world.Prefs().SetInt(c.key, 1);
        Screens().UpdateTopPanelInfo();
        EXPECT_EQ(Screens().lobby.collectionKnob->ActiveSelf(), c.want);
    }
}

TEST(LobbyButtons, GameModesAndCollectionOpenUnlessTheBoardIsBusyAndCloseWithTheirOwnControl) {
    // Panels are held as pointers to members because the table is built before any world exists;
    // each is resolved against the controller of the world made in the loop.
    struct Case { const char* button; GameObject* UIController::*panel; };
    const Case kCases[] = {{"gameModesBtn", &UIController::gameModesPanel},
                           {"collectionBtn", &UIController::collectionPanel}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.button);
        AdWorld ads;
        GameObject& panel = *(Screens().*c.panel);
        merge::MergeGrid& grid = *merge::MergeGrid::Instante;
        // Each flag is raised alone and lowered again before the next, so either one by itself has
        // to refuse the click.
        for (bool* busy : {&grid.isDrag, &grid.isMerging}) {
            *busy = true;
            Click(c.button, ads);
            *busy = false;
            EXPECT_FALSE(panel.ActiveSelf()) << "refused while the board is busy";
        }
        Click(c.button, ads);
        EXPECT_TRUE(panel.ActiveSelf());
        // Both panels have a closeBtn under their card, so it is reached from the panel; a search
        // of the whole scene by name could find the other one.
        panel.FindChild("card")->FindChild("closeBtn")->GetComponent<Button>()->Click();
        // No frame runs after this click, so the panel must close within the click itself.
        EXPECT_FALSE(panel.ActiveSelf());
    }
}

TEST(LobbyButtons, TheFightButtonBlinksWhileTheMoneyIsBelowAUnitsPrice) {
    struct Case { std::int32_t money; std::string_view want; };
    // The price is 200: 199 still blinks, while exactly 200 is enough for idle.
    constexpr Case kCases[] = {{0, kFightBlinkTrigger}, {199, kFightBlinkTrigger}, {200, kFightIdleTrigger}};
    for (const auto& [money, want] : kCases) {
        SCOPED_TRACE(money);
        AdWorld ads(AtLevel(1, money));
        ads.world.Frames(2);
        GameObject* fight = ads.world.GetRuntime().ActiveScene().FindAny("startFightBtn");
        EXPECT_EQ(fight->GetComponent<StartFightButton>()->Trigger(), want);
        // The blink plays on the button itself: it swells and dims in time, and idle it stands still.
        const auto* animation = fight->GetComponent<UiStateAnimator>();
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(animation->State(), want);
        // The starting values lie outside the expected range, so the first frame replaces them.
        float lowest = 10.0f, highest = 0.0f, dimmest = 10.0f;
        for (int frame = 0; frame < 60; ++frame) {
            ads.world.Frames(1);
            const float scale = fight->GetComponent<RectTransform>()->desc.scale.x;
            lowest = std::min(lowest, scale);
            highest = std::max(highest, scale);
            // Red alone stands for the brightness of the tint.
            dimmest = std::min(dimmest, fight->GetComponent<Image>()->color.r);
        }
        const bool blinks = want == kFightBlinkTrigger;
        // Both checks work in both directions: a blinking button must pass the threshold and an
        // idle one must not.
        EXPECT_EQ(highest - lowest > 0.03f, blinks);
        EXPECT_EQ(dimmest < 0.9f, blinks);
    }
}

struct ScreenBox {
    glm::vec2 min, max;
};

ScreenBox BoxOf(const GameObject* object) {
    // A missing object gives an all-zero box, which the tests' checks for a height above zero then
    // report.
    if (object == nullptr) return {};
    const ResolvedRect rect = object->GetComponent<RectTransform>()->Resolve();
    // The two corners are sorted again after the conversion, so min stays below max whichever way
    // the screen axes run.
    const glm::vec2 a = rect.ToScreen(rect.min), b = rect.ToScreen(rect.max);
    return {glm::min(a, b), glm::max(a, b)};
}

ScreenBox BoxOf(AdWorld& ads, const char* name) {
    const GameObject* object = ads.world.GetRuntime().ActiveScene().FindAny(name);
    // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
    // A null object goes on to the overload above, which accepts it.
    EXPECT_NE(object, nullptr) << name;
    return BoxOf(object);
}

// A board cell's tile as the lobby camera sees it: the box around its four corners.
ScreenBox CellBoxOf(AdWorld& ads, int cell) {
    const camera::Camera& camera = *camera::Camera::Main(ads.world.GetRuntime());
    // Cell objects are named by their number, so cell 7 is the object "7".
    const glm::vec3 centre = ads.world.GetRuntime().ActiveScene().FindAny(std::to_string(cell))->GetTransform().Position();
    // Starts inside out, so the first corner sets both ends.
    ScreenBox box{glm::vec2(1e9f), glm::vec2(-1e9f)};
    // The offsets reach 1 either way along x and z, so a tile is taken as 2 by 2 units, flat at
    // the height of its centre.
    for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(1, 1)}) {
        const glm::vec2 point(camera.WorldToScreenPoint(centre + glm::vec3(corner.x, 0.0f, corner.y)));
        box = {glm::min(box.min, point), glm::max(box.max, point)};
    }
    return box;
}

// The comparisons are strict, so boxes that only share an edge don't overlap.
bool Overlap(const ScreenBox& a, const ScreenBox& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// From level 2 the banner lies along the bottom edge of a phone held upright, large or small, and
// of a desktop window; the lobby's and the result screen's buttons all stay clear of it.
TEST(AdBanner, IsDrawnFromLevelTwoAlongTheBottomAndCoversNoButton) {
    for (const glm::ivec2 screen : {glm::ivec2(720, 1280), glm::ivec2(360, 640), glm::ivec2(1280, 720)}) {
        SCOPED_TRACE(::testing::Message() << screen.x << "x" << screen.y);
        AdWorld ads(AtLevel(1));
        ads.world.GetRuntime().SetScreenSize(screen);
        ads.world.Seconds(0.5);
        EXPECT_EQ(ads.world.GetRuntime().FindActive("adBanner"), nullptr) << "no banner on level 1";

        // The level is changed in the running world, so the banner must appear without a new
        // scene.
        ads.Level().currentLevel = 2;
        ads.world.Seconds(0.5);
        ASSERT_NE(ads.world.GetRuntime().FindActive("adBanner"), nullptr);
        const ScreenBox banner = BoxOf(ads, "adBanner");
        EXPECT_NEAR(banner.min.x, 0.0f, 0.5f);
        EXPECT_NEAR(banner.max.x, static_cast<float>(screen.x), 0.5f);
        // At most 12% of the height: 153.6 pixels of 1280, 76.8 of 640 and 86.4 of 720.
        EXPECT_LT(banner.max.y - banner.min.y, 0.12f * static_cast<float>(screen.y));
        for (const char* button : {"buyDragonBtn", "buyMonsterBtn", "startFightBtn", "wheelClaimBtn", "wheelNoThanksBtn",
                                   "wheelNextLevelBtn", "wheelReplayBtn", "claimBtn", "multiplyBtn", "resurrectBtn", "declineBtn"}) {
            const ScreenBox box = BoxOf(ads, button);
            // Without this a missing button would pass, as its all-zero box doesn't overlap a
            // banner whose left edge is at 0.
            EXPECT_GT(box.max.y - box.min.y, 0.0f) << button;
            EXPECT_FALSE(Overlap(banner, box)) << button;
        }
        // The collection's own CLOSE, and the developer's button and frame counter: clear of the
        // banner and of every board cell.
        const GameObject* collectionClose = ads.world.GetRuntime().ActiveScene().FindAny("collectionPanel")->FindChild("card")->FindChild("closeBtn");
        const std::pair<const char*, ScreenBox> kClearOfBoard[] = {
            {"collection CLOSE", BoxOf(collectionClose)}, {"debugBtn", BoxOf(ads, "debugBtn")}, {"fpsCounter", BoxOf(ads, "fpsCounter")}};
        for (const auto& [name, box] : kClearOfBoard) {
            EXPECT_GT(box.max.y - box.min.y, 0.0f) << name;
            EXPECT_FALSE(Overlap(banner, box)) << name << " under the banner";
            for (int cell = 1; cell <= merge::kCellCount; ++cell) EXPECT_FALSE(Overlap(CellBoxOf(ads, cell), box)) << name << " over cell " << cell;
        }

        ads.Level().currentLevel = 1;  // back on level 1 the strip goes with the banner
        ads.world.Seconds(0.5);
        EXPECT_EQ(ads.world.GetRuntime().FindActive("adBanner"), nullptr);
    }
}

TEST(LobbyButtons, TheGameModesStarShowsFromItsLevel) {
    for (const auto& [level, want] : {std::pair{1, false}, std::pair{2, true}, std::pair{3, true}}) {
        SCOPED_TRACE(level);
        AdWorld ads(AtLevel(level));
        ads.world.Seconds(0.1);
        GameObject* star = ads.world.GetRuntime().ActiveScene().FindAny("newModesStar");
        // The star's object is found on level 1 too; it is the image that is switched off, not the
        // object.
        EXPECT_EQ(star->GetComponent<Image>()->Enabled(), want);
    }
}

TEST(LobbyButtons, ThePlatformChoiceCopiesTheDropdownsIndex) {
    AdWorld ads;
    GameObject& object = ads.world.GetRuntime().ActiveScene().CreateObject("platformStateDropdown");
    auto& dropdown = object.AddComponent<Dropdown>();
    dropdown.options = {"None", "Underground", "Scale"};
    Screens().developer.platformStateDropdown = &dropdown;
    // The chain under test runs from SetValue through this listener to ChangePlatformState, which
    // takes the index from the dropdown assigned above.
    dropdown.AddListener([](int) { Screens().ChangePlatformState(); });
    for (int index : {2, 1, 0}) {
        dropdown.SetValue(index);
        // The index is compared with the enum's number, so the order of the options has to match
        // the order of the enum's values.
        EXPECT_EQ(static_cast<int>(arena::LevelController::Instante->platformState), index);
    }
}

TEST(LevelBadges, EachUnitOnTheBoardShowsItsLevelAndEmptyCellsShowNone) {
    core::SaveData record = core::DefaultSaveData();
    // allEntity is optional; an empty list put in first means the board holds just the three units
    // added below.
    record.allEntity.emplace();
    // A badge shows the number at the end of the unit's name. MonsterLVL15 covers two digits, and
    // cell 16 is the last on the board.
    for (const auto& [name, cell] : {std::pair{"DragonLVL4", 1}, std::pair{"DragonLVL5", 2}, std::pair{"MonsterLVL15", 16}}) {
        record.allEntity->push_back(core::EntityData(name, cell));
    }
    AdWorld ads({.save = record});
    ads.world.Frames(1);
    const auto& badges = *ads.world.GetRuntime().ActiveScene().FindAny("levelBadges")->GetComponent<LevelBadges>();
    struct Case { int cell; const char* want; };
    constexpr Case kCases[] = {{1, "4"}, {2, "5"}, {16, "15"}, {3, nullptr}};
    for (const auto& [cell, want] : kCases) {
        SCOPED_TRACE(cell);
        const LevelBadges::Badge& badge = *badges.BadgeOf(cell);
        // An empty cell still has a badge, only inactive, so BadgeOf(3) can be dereferenced.
        EXPECT_EQ(badge.object->ActiveSelf(), want != nullptr);
        if (want != nullptr) {
            EXPECT_EQ(badge.label->text, want);
        }
    }
    // Cells count from 1 to 16; the numbers just outside on either side give null instead of a
    // badge.
    EXPECT_EQ(badges.BadgeOf(0), nullptr);
    EXPECT_EQ(badges.BadgeOf(17), nullptr);
}

}  // namespace
}  // namespace ember::ui
