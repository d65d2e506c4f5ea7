/*
 * Checks how long Network reuses an answer from the system before asking again, and how a forced
 * answer overrides it. FakeSystem supplies both the answer and the clock and counts the questions,
 * so no test waits in real time.
 */
#include "platform/net/network.h"

#include <gtest/gtest.h>

#include <chrono>

namespace ember::net {
namespace {

using namespace std::chrono_literals;

// The operating system's report and a clock the test moves by hand.
struct FakeSystem {
    bool isUp = true;
    int asked = 0;
    std::chrono::steady_clock::time_point now{};
    // Both lambdas hold this, so a FakeSystem must not be copied or moved.
    Network network{[this] { return ++asked, isUp; }, [this] { return now; }};
};

TEST(Network, TheSystemsAnswerStandsForTheRefreshTimeThenIsAskedAgain) {
    FakeSystem system;
    EXPECT_TRUE(system.network.IsReachable());
    system.isUp = false;
    system.now += kReachabilityRefresh - 1ms;
    // At 1 ms short of the refresh time the old answer still holds; at exactly that age it has
    // expired.
    for (int frame = 0; frame < 100; ++frame) EXPECT_TRUE(system.network.IsReachable());
    EXPECT_EQ(system.asked, 1);
    system.now += 1ms;
    EXPECT_FALSE(system.network.IsReachable());
    EXPECT_EQ(system.asked, 2);
}

TEST(Network, AForcedAnswerWinsAtOnceAndHandsBackToTheStandingSystemAnswer) {
    FakeSystem system;
    EXPECT_TRUE(system.network.IsReachable());
    system.network.ForceReachable(false);
    EXPECT_FALSE(system.network.IsReachable());
    system.network.ForceReachable(std::nullopt);
    EXPECT_TRUE(system.network.IsReachable());  // the earlier answer still stands
    EXPECT_EQ(system.asked, 1);
}

}  // namespace
}  // namespace ember::net
