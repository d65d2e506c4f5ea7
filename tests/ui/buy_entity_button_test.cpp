/*
 * Checks the lobby's two buy buttons, one for each line of units: their look, a purchase with
 * money, and the two free units for a watched advertisement. A Setting becomes a save record and
 * an advertisement network description, from which Lobby starts a whole world. Tests then click
 * the real button and read the wallet, the board, the save file and the notices. The controllers
 * are reached through their static instances, so these belong to the Lobby alive at the time.
 */
#include "ui/buy_entity_button.h"

#include <gtest/gtest.h>

#include "ads/ad_world.h"
#include "arena/game_controller.h"
#include "merge/board_world.h"
#include "merge/merge_grid.h"
#include "platform/ui/ui_elements.h"
#include "ui/timed_notice.h"
#include "ui/ui_controller.h"
#include "units/entity.h"

namespace ember::ui {
namespace {

using ads::test::AdWorld;
using ads::test::AdWorldDesc;

constexpr float kLoadWait = 1.0f;  // s: longer than the test network's load delay

enum class Line { Dragon, Monster };

// The defaults give a lobby where a purchase works, so each case names only what differs. Cases
// use designated initialisers, which must follow the order of these fields.
struct Setting {
    std::int32_t money = 600;
    std::int32_t level = 1;
    int units = 1;  // cells 1, 2, ... hold a level-3 dragon each; 16 fills the board
    bool isOnline = true;
    float fillRate = 1.0f;
};

core::SaveData SaveFor(const Setting& setting) {
    core::SaveData record = core::DefaultSaveData();
    record.money = setting.money;
    record.level = setting.level;
    record.globalCurrentLevel = setting.level;
    // Replaces whatever list the default record carries with an empty one, so the board holds just
    // the units added below.
    record.allEntity.emplace();
    // Tests rely on the cells being filled from 1 without gaps: with 2 units the first empty cell
    // is 3. Level 3 keeps these units apart from the level 1 units a button gives.
    for (int cell = 1; cell <= setting.units; ++cell) record.allEntity->push_back(core::EntityData("DragonLVL3", cell));
    return record;
}

AdWorldDesc DescFor(const Setting& setting) {
    AdWorldDesc desc;
    desc.network.fillRate = setting.fillRate;
    desc.isOnline = setting.isOnline;
    desc.save = SaveFor(setting);
    return desc;
}

struct Lobby {
    // Waits here so that an advertisement, if one is to be had, is loaded before the test's first
    // look at a button.
    explicit Lobby(const Setting& setting) : ads(DescFor(setting)) { ads.world.Seconds(kLoadWait); }

    AdWorld ads;

    [[nodiscard]] UIController& Screens() const { return *UIController::Instante; }
    [[nodiscard]] BuyEntityButton& BuyButton(Line line) const {
        return *(line == Line::Dragon ? Screens().lobby.buyDragonButton : Screens().lobby.buyMonsterButton);
    }
    [[nodiscard]] arena::GameController& Game() const { return *arena::GameController::Instante; }
    [[nodiscard]] merge::MergeGrid& Grid() const { return *merge::MergeGrid::Instante; }
    // An empty cell gives an empty text instead of null, so the result can go straight into a text
    // comparison. The pointer is into the unit's own name and lasts no longer than that.
    [[nodiscard]] const char* UnitOn(int cell) const {
        const units::Entity* unit = Grid().EntityAt(cell);
        return unit != nullptr ? unit->entityName.c_str() : "";
    }
    // Clicks through the button component, then steps two frames so that the effects are in place
    // before the caller checks them.
    void Press(Line line) {
        BuyButton(line).Object().GetComponent<ui::Button>()->Click();
        ads.world.Frames(2);
    }
    // Reads the file in the data folder and not the wallet, so it shows that the purchase was
    // saved.
    [[nodiscard]] std::int32_t SavedMoney() const { return merge::test::SavedMoneyIn(ads.world.DataFolder()); }
};

TEST(BuyEntityButton, TheLookFollowsTheMoneyTheLevelTheBoardAndTheAdvertisement) {
    struct Case {
        const char* name;
        Setting setting;
        BuyButtonMode want;
        bool isPriceShown;
        glm::vec4 priceColour;
    };
    // The cases sit on both sides of each limit. The price is 200, so 199 falls short: on level 1
    // that is a plain refusal, from level 2 an advertisement is offered instead. That offer needs
    // two free cells of the 16, so 14 units allow it and 15 do not. With enough money a full board
    // does not change the look.
    const Case kCases[] = {
        {"199 on level 1", {.money = 199}, BuyButtonMode::MoneyUnaffordable, true, kPriceUnavailableColour},
        {"200 on level 1", {.money = 200}, BuyButtonMode::Money, true, kPriceAvailableColour},
        {"200 with a full board", {.money = 200, .level = 3, .units = 16}, BuyButtonMode::Money, true, kPriceAvailableColour},
        {"199 on level 2 with an ad", {.money = 199, .level = 2}, BuyButtonMode::Ad, false, kPriceUnavailableColour},
        {"100 on level 3, board full", {.money = 100, .level = 3, .units = 16}, BuyButtonMode::AdUnavailable, false,
         kPriceUnavailableColour},
        {"100 on level 3, one free cell", {.money = 100, .level = 3, .units = 15}, BuyButtonMode::AdUnavailable, false,
         kPriceUnavailableColour},
        {"100 on level 3, two free cells", {.money = 100, .level = 3, .units = 14}, BuyButtonMode::Ad, false,
         kPriceUnavailableColour},
        {"100 on level 3, offline", {.money = 100, .level = 3, .isOnline = false}, BuyButtonMode::AdUnavailable, false,
         kPriceUnavailableColour},
        {"100 on level 3, nothing loaded", {.money = 100, .level = 3, .fillRate = 0.0f}, BuyButtonMode::AdUnavailable,
         false, kPriceUnavailableColour},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Lobby lobby(c.setting);
        // Both lines share one wallet, board and network, so the same look is expected of both
        // buttons.
        for (Line line : {Line::Dragon, Line::Monster}) {
            const BuyEntityButton& button = lobby.BuyButton(line);
            EXPECT_EQ(button.Mode(), c.want);
            EXPECT_EQ(button.priceText->Object().ActiveSelf(), c.isPriceShown);
            EXPECT_EQ(button.priceText->color, c.priceColour);
            const bool isActive = c.want == BuyButtonMode::Money || c.want == BuyButtonMode::Ad;
            // The sprite arrays hold the monster at 0 and the dragon at 1, the reverse of Line, so
            // casting the enum to an index would swap them.
            const int index = line == Line::Dragon ? 1 : 0;
            EXPECT_EQ(button._img->sprite, isActive ? button.activeSprite[index] : button.unactiveSprite[index]);
        }
    }
}

TEST(BuyEntityButton, AMoneyPressTakesThePriceAndPutsALevelOneUnitInTheFirstEmptyCell) {
    for (const auto& [line, name] : {std::pair{Line::Dragon, "DragonLVL1"}, std::pair{Line::Monster, "MonsterLVL1"}}) {
        SCOPED_TRACE(name);
        Lobby lobby({.money = 250, .level = 4, .units = 2});
        // The shown balance is a separate number from the real one. Starting both at 250 lets the
        // test see that each drops by the price, to 50.
        lobby.Game().wallet.SetShownBalance(250);
        lobby.Press(line);
        EXPECT_EQ(lobby.Game().wallet.Balance(), 50);
        EXPECT_EQ(lobby.Game().wallet.ShownBalance(), 50);
        // Cells 1 and 2 are taken by the setting, so 3 is the first empty one.
        EXPECT_STREQ(lobby.UnitOn(3), name);
        EXPECT_EQ(lobby.SavedMoney(), 50);
        // Now below the price on level 4: the button turns to the advertisement offer.
        EXPECT_EQ(lobby.BuyButton(line).Mode(), BuyButtonMode::Ad);
    }
}

TEST(BuyEntityButton, AMoneyPressDoesNothingWhenItCannotBuy) {
    struct Case {
        const char* name;
        Setting setting;
        bool isDragging = false;
        bool isMerging = false;
    };
    const Case kCases[] = {
        {"199 on level 1", {.money = 199}},
        {"200 with a full board", {.money = 200, .units = 16}},
        {"during a drag", {.money = 600}, true, false},
        {"while units merge", {.money = 600}, false, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Lobby lobby(c.setting);
        const int unitsBefore = lobby.Grid().GetEntityCount();
        lobby.Grid().isDrag = c.isDragging;
        lobby.Grid().isMerging = c.isMerging;
        // Clicked directly because Press would step frames with the flags still set. They are
        // cleared before the frames below, so only the click itself meets a drag or a merge.
        lobby.BuyButton(Line::Dragon).Object().GetComponent<ui::Button>()->Click();
        lobby.Grid().isDrag = false;
        lobby.Grid().isMerging = false;
        lobby.ads.world.Frames(2);
        EXPECT_EQ(lobby.Game().wallet.Balance(), c.setting.money);
        EXPECT_EQ(lobby.Grid().GetEntityCount(), unitsBefore);
        // A refused money press is silent: the two notices belong to the advertisement offer.
        EXPECT_FALSE(lobby.Screens().noAdInfo->ActiveSelf());
        EXPECT_FALSE(lobby.Screens().noEmptyCellsInfo->ActiveSelf());
    }
}

TEST(BuyEntityButton, AWatchedAdvertisementGivesTwoFreeUnitsOfTheLine) {
    struct Case {
        Line line;
        const char* placement;
        const char* unit;
    };
    const Case kCases[] = {{Line::Dragon, kDragonRewardPlacement, "DragonLVL1"},
                           {Line::Monster, kMonsterRewardPlacement, "MonsterLVL1"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.placement);
        Lobby lobby({.money = 199, .level = 2, .units = 2});
        lobby.Press(c.line);
        // Without an advertisement on screen there is nothing to wait for, so the test stops here.
        ASSERT_TRUE(lobby.ads.sdk.Showing().has_value());
        EXPECT_EQ(lobby.ads.Reward().currentPlacement, c.placement);
        lobby.ads.world.Seconds(3.0);  // past the end of the advertisement
        EXPECT_STREQ(lobby.UnitOn(3), c.unit);
        EXPECT_STREQ(lobby.UnitOn(4), c.unit);
        // The reward fills cells 3 and 4 and no more, and the balance stays at 199, as the units
        // are free.
        EXPECT_STREQ(lobby.UnitOn(5), "");
        EXPECT_EQ(lobby.Game().wallet.Balance(), 199);
    }
}

TEST(BuyEntityButton, ARewardCallbackSentTwiceStillGivesTwoUnits) {
    Lobby lobby({.money = 199, .level = 2, .units = 2});
    lobby.ads.sdk.SetRewardDelivery(2, false);
    lobby.Press(Line::Dragon);
    lobby.ads.world.Seconds(3.0);
    // Two units from the setting and two from the reward make 4; paying on both callbacks would
    // make 6.
    EXPECT_EQ(lobby.Grid().GetEntityCount(), 4);
    EXPECT_STREQ(lobby.UnitOn(5), "");
}

// The offer waits for room, so this only happens to a payout whose board filled up meanwhile.
TEST(BuyEntityButton, ARewardWithoutRoomForBothUnitsTellsThePlayer) {
    // 15 units leave a single cell: the first free unit brings the count to 16 and the second
    // finds no room. The completion is called directly, since the button makes no offer with fewer
    // than two free cells.
    Lobby lobby({.money = 199, .level = 2, .units = 15});
    FreeUnitsAdCompletion(core::EntityType::Monster).onRewarded();
    EXPECT_EQ(lobby.Grid().GetEntityCount(), 16);
    EXPECT_TRUE(lobby.Screens().noEmptyCellsInfo->ActiveSelf());
}

TEST(BuyEntityButton, AnAdvertisementPressThatCannotOfferShowsWhy) {
    struct Case {
        const char* name;
        Setting setting;
        bool wantNoCells;
        bool wantNoAd;
    };
    // With 100 on level 3 the price is out of reach, so each press goes to the advertisement offer
    // and not to a purchase.
    const Case kCases[] = {
        {"board full", {.money = 100, .level = 3, .units = 16}, true, false},
        {"room for one of the two units", {.money = 100, .level = 3, .units = 15}, true, false},
        {"offline", {.money = 100, .level = 3, .isOnline = false}, false, true},
        {"nothing loaded", {.money = 100, .level = 3, .fillRate = 0.0f}, false, true},
        // Both at once: the full board is told, as a video could not help.
        {"board full and offline", {.money = 100, .level = 3, .units = 16, .isOnline = false}, true, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Lobby lobby(c.setting);
        lobby.Press(Line::Dragon);
        EXPECT_EQ(lobby.Screens().noEmptyCellsInfo->ActiveSelf(), c.wantNoCells);
        EXPECT_EQ(lobby.Screens().noAdInfo->ActiveSelf(), c.wantNoAd);
        EXPECT_FALSE(lobby.ads.sdk.Showing().has_value());
        // Half a second beyond the notice's own time, so that the check does not fall on the
        // moment it hides.
        lobby.ads.world.Seconds(kNoticeSeconds + 0.5);
        EXPECT_FALSE(lobby.Screens().noEmptyCellsInfo->ActiveSelf()) << "the notice hides itself";
        EXPECT_FALSE(lobby.Screens().noAdInfo->ActiveSelf()) << "the notice hides itself";
    }
}

}  // namespace
}  // namespace ember::ui
