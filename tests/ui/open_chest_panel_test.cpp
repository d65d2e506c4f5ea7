// The chest panel in a battle: what it offers, the plain and the tripled claim, each chest's
// share and its opened mark, and the payout that ends a battle.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/prefs/preferences.h"
#include "platform/ui/ui_elements.h"
#include "ui/fly_coin.h"
#include "ui/rescue_world.h"
#include "units/money_chest.h"

namespace ember::ui::test {
namespace {

// Three broken chests waiting for payout, each with its own level-position key.
std::vector<units::MoneyChest*> BreakThreeChests(RescueWorld& w) {
    std::vector<units::MoneyChest*> chests;
    for (int i = 0; i < 3; ++i) {
        auto* chest = core::ObjectPooling::Instante->GetObject("MoneyChestLVL1", true)->GetComponent<units::MoneyChest>();
        chest->positionNameOnLevel = "test_chest_" + std::to_string(i);
        chests.push_back(chest);
    }
    w.world.Frames(1);
    w.Game().openedChests = chests;
    return chests;
}

struct ShowerWatch {
    int coinsSeen = 0;             // coins that came on screen
    std::int32_t carried = 0;      // what those coins carried
    std::int32_t shownGain = 0;    // how far the shown balance rose
};

// Runs until the coin showers are over, noting every coin that flew and what it carried. The
// shown balance may never run ahead of the coins that landed.
ShowerWatch WatchCoinShowers(RescueWorld& w, std::int32_t shownBefore) {
    ShowerWatch watch;
    std::set<const GameObject*> lastFrame;  // a pooled coin may fly again later as a new coin
    bool started = false;
    for (int frame = 0; frame < 600; ++frame) {
        w.world.Frames(1);
        std::int32_t inFlight = 0;
        std::set<const GameObject*> thisFrame;
        for (const GameObject* coin : w.Screens().coinShower.allCoinsInScreen) {
            const std::int32_t carries = coin->GetComponent<FlyCoin>()->moneyCount;
            inFlight += carries;
            thisFrame.insert(coin);
            if (!lastFrame.contains(coin)) {
                ++watch.coinsSeen;
                watch.carried += carries;
            }
        }
        lastFrame = std::move(thisFrame);
        watch.shownGain = w.Game().wallet.ShownBalance() - shownBefore;
        EXPECT_LE(watch.shownGain + inFlight, watch.carried) << "frame " << frame;
        started = started || !w.Screens().coinShower.allCoinsInScreen.empty();
        if (started && w.Screens().coinShower.allCoinsInScreen.empty()) break;
    }
    return watch;
}

TEST(OpenChestPanel, ShowsThePlainAndTheTripledAmount) {
    RescueWorld w;
    w.Chest().SetMoney(447);
    EXPECT_EQ(w.Chest().moneyCount, 447);
    EXPECT_EQ(w.Chest().moneyText[0]->text, "447");
    EXPECT_EQ(w.Chest().moneyText[1]->text, "447");
    EXPECT_EQ(w.Chest().multiplyMoneyText->text, "1341");
}

TEST(OpenChestPanel, EachChestCarriesItsShareOfThePaidAmountAndIsMarkedOpened) {
    struct Case {
        const char* name;
        bool withAd;
        std::int32_t paid;
        std::int32_t perChest;
    };
    for (const Case& c : {Case{"plain", false, 100, 33}, Case{"advertisement", true, 300, 100}}) {
        SCOPED_TRACE(c.name);
        RescueWorld w;
        w.PressFight();
        w.AddBot(kFarAway, {"MonsterLVL1"});  // the battle goes on after the payout
        w.AwaitRewardedAd();
        BreakThreeChests(w);
        w.Screens().chest.chestPanel->SetActive(true);
        w.Chest().SetMoney(100);
        const std::int32_t money = w.Game().wallet.Balance();
        const std::int32_t earned = w.Game().wallet.Earned();
        const std::int32_t shown = w.Game().wallet.ShownBalance();

        if (c.withAd) {
            w.Chest().ClaimMultiply();
            EXPECT_TRUE(w.Reward().IsShowingAd());
            EXPECT_EQ(w.Reward().currentPlacement, kOpenChestPlacement);
            EXPECT_TRUE(IsShown(w.Screens().chest.chestPanel)) << "open while the advertisement plays";
            w.AwaitAdEnd();
        } else {
            w.Chest().Claim();
        }
        EXPECT_FALSE(IsShown(w.Screens().chest.chestPanel));
        EXPECT_EQ(w.Game().wallet.Balance() - money, c.paid);
        EXPECT_EQ(w.Game().wallet.Earned() - earned, c.paid);
        EXPECT_TRUE(w.Game().openedChests.empty());
        for (int i = 0; i < 3; ++i) EXPECT_EQ(w.world.Prefs().GetInt("test_chest_" + std::to_string(i), 0), 1) << i;

        // Ten coins per chest fly to the money label; the shown balance counts up as they land,
        // by the three shares and never more.
        const ShowerWatch shower = WatchCoinShowers(w, shown);
        EXPECT_EQ(shower.coinsSeen, 30);
        EXPECT_EQ(shower.carried, 3 * c.perChest);
        EXPECT_EQ(shower.shownGain, 3 * c.perChest);
        EXPECT_EQ(w.Game().wallet.Balance() - money, c.paid) << "the coins only show money already paid";
    }
}

// A game that quits or dies in the pause after the claim keeps the payout: the money is saved at
// once, together with the chests' opened marks, for the plain and the tripled claim alike.
TEST(OpenChestPanel, AClaimedPayoutIsSavedAtOnceWithTheOpenedMarks) {
    for (const bool withAd : {false, true}) {
        SCOPED_TRACE(withAd ? "advertisement" : "plain");
        RescueWorld w;
        w.PressFight();
        w.AddBot(kFarAway, {"MonsterLVL1"});
        w.AwaitRewardedAd();
        BreakThreeChests(w);
        w.Screens().chest.chestPanel->SetActive(true);
        w.Chest().SetMoney(100);
        const std::int32_t savedBefore = w.SavedMoney();
        if (withAd) {
            w.Chest().ClaimMultiply();
            w.AwaitAdEnd();
        } else {
            w.Chest().Claim();
        }
        ASSERT_FALSE(IsShown(w.Screens().chest.chestPanel)) << "paid";
        EXPECT_EQ(w.SavedMoney(), w.Game().wallet.Balance());
        EXPECT_EQ(w.SavedMoney() - savedBefore, withAd ? 300 : 100);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(w.world.Prefs().GetInt("test_chest_" + std::to_string(i), 0), 1) << i;
    }
}

TEST(OpenChestPanel, WithoutAnAdvertisementTheTripleClaimDoesNothingAndShowsSo) {
    struct Case {
        const char* name;
        bool isOnline;
        bool fills;
    };
    for (const Case& c : {Case{"offline", false, true}, Case{"no fill", true, false}}) {
        SCOPED_TRACE(c.name);
        RescueWorld w;
        w.world.Ads().SetFillEnabled(c.fills);
        if (c.fills) w.AwaitRewardedAd();
        w.world.Network().ForceReachable(c.isOnline);
        w.PressFight();
        w.AddBot(kFarAway, {"MonsterLVL1"});
        BreakThreeChests(w);
        w.Screens().chest.chestPanel->SetActive(true);
        w.Chest().SetMoney(100);
        w.world.Frames(2);
        EXPECT_FALSE(w.Chest().CanClaimMultiply());
        EXPECT_EQ(RescueWorld::SpriteOf(*w.Chest().multiplyBtn), w.Chest().multiplyButtonState[1]);
        const std::int32_t money = w.Game().wallet.Balance();
        w.Chest().ClaimMultiply();
        w.world.Seconds(3.0);
        EXPECT_FALSE(w.Reward().IsShowingAd());
        EXPECT_TRUE(IsShown(w.Screens().chest.chestPanel));
        EXPECT_EQ(w.Game().wallet.Balance(), money);
        w.Chest().Claim();  // the plain claim still pays
        EXPECT_EQ(w.Game().wallet.Balance() - money, 100);
    }
}

TEST(OpenChestPanel, TheTripleClaimButtonShowsWhenAnAdvertisementIsReady) {
    RescueWorld w;
    w.AwaitRewardedAd();
    w.Screens().chest.chestPanel->SetActive(true);
    w.world.Frames(2);
    EXPECT_TRUE(w.Chest().CanClaimMultiply());
    EXPECT_EQ(RescueWorld::SpriteOf(*w.Chest().multiplyBtn), w.Chest().multiplyButtonState[0]);
}

int CountFinishes(const RescueWorld& w) {
    int count = 0;
    for (const auto& event : w.analytics.Events()) count += event.name == "level_finish" ? 1 : 0;
    return count;
}

// The payout lets the battle go on; the army then beats the last bot zone before the payout's
// pause is over. That fight's own win sequence is the only one.
TEST(OpenChestPanel, ALastZoneBeatenDuringThePayoutsPauseWinsTheBattleOnce) {
    RescueWorld w;
    w.PressFight();
    w.AddBot(kNearby, {"MoneyChestLVL1", "MonsterLVL1"});
    arena::BotZone& last = w.AddBot(kNearby, {"MonsterLVL1"});
    w.world.Frames(1);
    ASSERT_TRUE(w.RunUntil([&] { return IsShown(w.Screens().chest.chestPanel); }, 40.0));
    ASSERT_TRUE(last.Object().ActiveInHierarchy()) << "the last zone still stands at the payout";
    w.Chest().Claim();
    ASSERT_TRUE(w.RunUntil([&] { return !arena::LevelController::Instante->HaveBotsInLevel(); }, arena::kChestPaidWinDelaySeconds))
        << "the last zone must fall within the pause for this test to show anything";
    w.world.Seconds(arena::kChestPaidWinDelaySeconds + arena::kResultDelaySeconds + 1.0);
    EXPECT_TRUE(IsShown(w.Screens().result.resultWinTitle));
    EXPECT_EQ(CountFinishes(w), 1);
}

TEST(OpenChestPanel, ChestsOfTheLastZoneWinTheBattleAfterThePauseWithTheFightFlagsDown) {
    RescueWorld w;
    w.PressFight();
    w.AddBot(kNearby, {"MoneyChestLVL1", "MonsterLVL1"});
    w.world.Frames(1);
    ASSERT_TRUE(w.RunUntil([&] { return IsShown(w.Screens().chest.chestPanel); }, 40.0));
    EXPECT_FALSE(IsShown(w.Screens().battleHud.inGamePanel));
    EXPECT_FALSE(IsShown(w.Screens().battleHud.gameJoystick));
    w.Chest().Claim();
    EXPECT_FALSE(IsShown(w.Screens().battleHud.inGamePanel)) << "no battle HUD when nothing is left to fight";
    ASSERT_TRUE(w.RunUntil([&] { return IsShown(w.Screens().result.resultScreenPanel); },
                           arena::kChestPaidWinDelaySeconds + arena::kResultDelaySeconds + 0.5));
    EXPECT_TRUE(IsShown(w.Screens().result.resultWinTitle));
    EXPECT_FALSE(w.Game().IsFighting());
    EXPECT_FALSE(w.Player().isFighting);
    w.world.Seconds(3.0);
    EXPECT_EQ(CountFinishes(w), 1);
}

}  // namespace
}  // namespace ember::ui::test
