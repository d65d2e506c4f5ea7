// The balance on the battle HUD: shown in battle only, the coins of a payout fly to its coin, and
// its number counts up to the wallet's balance as they land.
#include <gtest/gtest.h>

#include "arena/battle_world.h"
#include "platform/ui/ui_elements.h"
#include "ui/fly_coin.h"
#include "ui/money_label.h"

namespace ember::ui {
namespace {

using arena::test::BattleWorld;

glm::vec2 CentreOf(const GameObject& object) { return object.GetComponent<RectTransform>()->Resolve().Centre(); }

TEST(BattleBalance, ABattlesCoinsFlyToTheBattleHudsBalanceWhichCountsUpAsTheyLand) {
    BattleWorld w;
    UIController& screens = w.Screens();
    ASSERT_NE(screens.coinShower.battleBalanceCoin, nullptr);
    EXPECT_FALSE(screens.coinShower.battleBalanceCoin->ActiveInHierarchy()) << "not in the lobby";
    w.PressFight();
    w.world.Seconds(0.5);
    ASSERT_TRUE(screens.coinShower.battleBalanceCoin->ActiveInHierarchy());
    EXPECT_FALSE(screens.coinShower.balanceCoin->ActiveInHierarchy()) << "the lobby's balance is hidden in battle";
    const MoneyLabel& count = *screens.coinShower.battleBalanceCoin->Parent()->FindChild("battleMoneyText")->GetComponent<MoneyLabel>();
    const std::int32_t before = w.Game().wallet.ShownBalance();
    EXPECT_EQ(count.Shown(), before);

    // A payout of 60 in three coins from the middle of the screen, as a chest pays.
    constexpr std::int32_t kShares[] = {20, 20, 20};
    std::vector<FlyCoin*> coins;
    for (const std::int32_t share : kShares) {
        FlyCoin* coin = screens.coinShower.TakeShowerCoin();
        ASSERT_NE(coin, nullptr);
        coin->PlaceAt(glm::vec2(w.world.GetRuntime().ScreenSize()) * 0.5f);
        coin->moneyCount = share;
        coins.push_back(coin);
    }
    const glm::vec2 goal = CentreOf(*screens.coinShower.battleBalanceCoin);
    float nearest = 1e9f;
    bool countedUp = false;
    for (int frame = 0; frame < 240 && !screens.coinShower.allCoinsInScreen.empty(); ++frame) {
        w.world.Frames(1);
        if (coins[0]->Object().ActiveInHierarchy()) nearest = std::min(nearest, glm::distance(CentreOf(coins[0]->Object()), goal));
        countedUp = countedUp || (count.Shown() > before && count.Shown() < before + 60);
    }
    EXPECT_TRUE(screens.coinShower.allCoinsInScreen.empty());
    EXPECT_LT(nearest, kCoinLandingDistance + 40.0f) << "the coins end on the battle balance's coin";
    EXPECT_TRUE(countedUp) << "the count goes up with the coins, not in one jump at the end";
    w.world.Seconds(1.0);
    EXPECT_EQ(count.Shown(), before + 60);
}

}  // namespace
}  // namespace ember::ui
