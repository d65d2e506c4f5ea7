// The wallet: spending only what is there from both balances, earnings held within range, the
// shown balance trailing the real one, and an announcement for every change.
#include "core/wallet.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace ember::core {
namespace {

// The highest amount a balance can hold; the range test starts just below it.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(Wallet, SpendsOnlyWhatTheBalanceHoldsFromBothBalances) {
    struct Case {
        std::int32_t balance;
        std::int32_t price;
        bool isSpent;
    };
    // A price equal to the balance is accepted and leaves 0, while one coin too few is refused.
    for (const Case c : {Case{600, 200, true}, Case{200, 200, true}, Case{199, 200, false}, Case{0, 200, false}}) {
        SCOPED_TRACE(c.balance);
        Wallet wallet;
        wallet.Reset(c.balance);
        EXPECT_EQ(wallet.TrySpend(c.price), c.isSpent);
        // A refused spend must leave both balances as they were, with no part of the price taken.
        const std::int32_t left = c.isSpent ? c.balance - c.price : c.balance;
        EXPECT_EQ(wallet.Balance(), left);
        EXPECT_EQ(wallet.ShownBalance(), left);
    }
}

TEST(Wallet, EarningsRaiseTheBalanceAtOnceAndTheShownBalanceAsCoinsLand) {
    Wallet wallet;
    wallet.Reset(100);
    wallet.StartBattle();
    wallet.EarnInBattle(30);
    wallet.Earn(5);  // a wheel's extra: no battle earnings
    EXPECT_EQ(wallet.Balance(), 135);
    EXPECT_EQ(wallet.Earned(), 30);
    EXPECT_EQ(wallet.ShownBalance(), 100);
    // Only the 30 that arrived are added, so the shown balance is 130 while the real one is
    // already 135.
    wallet.ShowArrived(30);
    EXPECT_EQ(wallet.ShownBalance(), 130);
    // A new battle clears the battle's earnings but takes nothing from the balance.
    wallet.StartBattle();
    EXPECT_EQ(wallet.Earned(), 0);
    EXPECT_EQ(wallet.Balance(), 135);
}

TEST(Wallet, SumsAreHeldAtTheTopOfTheRange) {
    Wallet wallet;
    // Reset sets both balances, so each stands 5 below the top and adding 10 would overflow.
    // Battle earnings start 1 below it.
    wallet.Reset(kMax - 5);
    wallet.SetEarned(kMax - 1);
    wallet.EarnInBattle(10);
    wallet.ShowArrived(10);
    EXPECT_EQ(wallet.Balance(), kMax);
    EXPECT_EQ(wallet.Earned(), kMax);
    EXPECT_EQ(wallet.ShownBalance(), kMax);
}

TEST(Wallet, EveryChangeIsAnnouncedAndARefusedSpendIsNot) {
    Wallet wallet;
    int heard = 0;
    wallet.changed.Subscribe([&heard] { ++heard; });
    wallet.Reset(250);
    wallet.Earn(1);
    EXPECT_TRUE(wallet.TrySpend(200));
    EXPECT_FALSE(wallet.TrySpend(200));
    wallet.ShowArrived(3);
    // Reset, Earn, the first spend and ShowArrived make four; the refused spend adds none.
    EXPECT_EQ(heard, 4);
}

}  // namespace
}  // namespace ember::core
