#include "ads/ads_controller_reward.h"

#include <gtest/gtest.h>

#include "ads/ad_events.h"
#include "ads/ad_world.h"

namespace ember::ads {
namespace {

using test::AdParameters;
using test::AdWorld;
using test::AdWorldDesc;

constexpr float kLoadWait = 1.0f;  // s: longer than a test network's load delay

// Counts how a request's completion was called.
struct CompletionCalls {
    int rewarded = 0, notRewarded = 0;
    bool operator==(const CompletionCalls&) const = default;
};

RewardCompletion Counting(CompletionCalls& calls) {
    return {.onRewarded = [&] { ++calls.rewarded; }, .onNotRewarded = [&] { ++calls.notRewarded; }};
}

TEST(AdsControllerReward, LoadRetriesBackOffFromTwoSecondsToSixtyFour) {
    struct Case { int attempt; float seconds; };
    // The delay is 2 to the power of the attempt, held at 64 from the sixth on: 3 gives 8, 5 gives
    // 32, 7 still gives 64. Attempt 40 checks the cap far beyond the point where it starts.
    constexpr Case kCases[] = {{1, 2}, {2, 4}, {3, 8}, {5, 32}, {6, 64}, {7, 64}, {40, 64}};
    for (const auto& [attempt, seconds] : kCases) EXPECT_EQ(LoadRetryDelaySeconds(attempt), seconds) << attempt;
}

TEST(AdsControllerReward, AFailedLoadIsRetriedAfterItsDelayAndASuccessResetsTheCount) {
    AdWorld ads;
    ads.sdk.SetFillEnabled(false);
    ads.world.Seconds(kLoadWait);  // the first load fails
    ASSERT_EQ(ads.Reward().retryAttempt, 1);
    EXPECT_EQ(ads.Reward().adResult, "fail");
    const int before = ads.sdk.LoadRequests(mediation::AdFormat::Rewarded);
    // The load fails about 0.5 s in, so its retry is due at about 2.5 s; this check falls at about
    // 2.2 s.
    ads.world.Seconds(1.2);  // under 2 s after the failure: the retry has not come yet
    EXPECT_EQ(ads.sdk.LoadRequests(mediation::AdFormat::Rewarded), before);
    ads.sdk.SetFillEnabled(true);
    ads.world.Seconds(1.0);  // the retry loads, and fills
    EXPECT_GT(ads.sdk.LoadRequests(mediation::AdFormat::Rewarded), before);
    ads.world.Seconds(kLoadWait);
    EXPECT_TRUE(ads.Reward().HaveRewardAd());
    EXPECT_EQ(ads.Reward().retryAttempt, 0);
    // No advertisement has been shown yet: the successful load alone turned the result from "fail"
    // to "start".
    EXPECT_EQ(ads.Reward().adResult, "start");
}

TEST(AdsControllerReward, WithNothingReadyALoadIsRequestedEveryThreeSeconds) {
    // Loads that never answer: only the per-frame check asks again.
    AdWorld ads({.network = {.loadDelaySeconds = 1000.0f}});
    const int first = ads.sdk.LoadRequests(mediation::AdFormat::Rewarded);
    ASSERT_EQ(first, 1);
    ads.world.Seconds(3.2);
    EXPECT_EQ(ads.sdk.LoadRequests(mediation::AdFormat::Rewarded), first + 1);
    // The timer started over with the request, so after 3.2 s it reads about 0.2.
    EXPECT_LT(ads.Reward().noAdTime, 0.5f);
    ads.world.Seconds(3.0);
    EXPECT_EQ(ads.sdk.LoadRequests(mediation::AdFormat::Rewarded), first + 2);
}

TEST(AdsControllerReward, EachRewardTypePaysOnlyWhenTheAdvertisementRunsToTheEnd) {
    for (const AdRewardType type : {AdRewardType::MoneyWheel, AdRewardType::BuyDragon, AdRewardType::BuyMonster,
                                    AdRewardType::OpenChest, AdRewardType::Resurrect}) {
        for (const bool isClosedEarly : {false, true}) {
            SCOPED_TRACE(std::string(AdRewardTypeName(type)) + (isClosedEarly ? " closed early" : " watched"));
            AdWorld ads;
            CompletionCalls calls;
            ads.world.Seconds(kLoadWait);
            ads.Reward().ShowAdReward("placement", type, Counting(calls));
            ASSERT_TRUE(ads.sdk.Showing().has_value());
            if (isClosedEarly) {
                ads.world.Seconds(1.0);
                ads.sdk.CloseShowingAd();
            }
            ads.world.Seconds(3.0);  // past the end of the advertisement
            EXPECT_FALSE(ads.sdk.Showing().has_value());
            EXPECT_EQ(calls, isClosedEarly ? CompletionCalls{.notRewarded = 1} : CompletionCalls{.rewarded = 1});
            EXPECT_FALSE(ads.Reward().IsShowingAd());
        }
    }
}

// Some mediations repeat the reward callback, or send it after the advertisement was hidden, when
// the screen that asked has moved on: neither pays twice, and a late one pays nothing at all.
TEST(AdsControllerReward, ARepeatedOrLateRewardCallbackPaysAtMostOnce) {
    struct Case {
        const char* what;
        int rewardCount;
        bool isLate;
        CompletionCalls want;
    };
    const Case kCases[] = {
        {"twice", 2, false, {.rewarded = 1}},
        {"late", 1, true, {.notRewarded = 1}},
        {"twice and late", 2, true, {.notRewarded = 1}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        AdWorld ads;
        ads.sdk.SetRewardDelivery(c.rewardCount, c.isLate);
        ads.world.Seconds(kLoadWait);
        CompletionCalls first;
        ads.Reward().ShowAdReward("placement", AdRewardType::MoneyWheel, Counting(first));
        ads.world.Seconds(6.0);  // past the end of the advertisement and its late callbacks
        EXPECT_EQ(first, c.want);
        // The next request is paid by its own advertisement only.
        CompletionCalls second;
        ads.Reward().ShowAdReward("placement", AdRewardType::BuyDragon, Counting(second));
        ads.world.Seconds(6.0);
        EXPECT_EQ(first, c.want) << "the first request is over";
        EXPECT_EQ(second, c.want);
    }
}

TEST(AdsControllerReward, AShownAdvertisementReportsAvailableStartedAndWatchedInOrder) {
    AdWorld ads;
    ads.world.Seconds(kLoadWait);
    const int sentBefore = ads.analytics.SendCount();  // the board laid out at the start sent "lobby_start"
    ads.Reward().ShowAdReward("wheel_reward", AdRewardType::MoneyWheel, {});
    ads.world.Seconds(3.0);
    const auto events = ads.AdEvents();
    ASSERT_EQ(ads.AdEventNames(), (std::vector<std::string>{"video_ads_available", "video_ads_started", "video_ads_watch"}));
    EXPECT_EQ(events[0].parameters, AdParameters("rewarded", "wheel_reward", "success", true));
    EXPECT_EQ(events[1].parameters, AdParameters("rewarded", "wheel_reward", "start", true));
    EXPECT_EQ(events[2].parameters, AdParameters("rewarded", "wheel_reward", "watched", true));
    EXPECT_EQ(ads.analytics.SendCount() - sentBefore, 3);  // each event is sent at once
}

TEST(AdsControllerReward, ARequestWithNothingReadyOnlyReportsNotAvailable) {
    AdWorld ads;
    ads.sdk.SetFillEnabled(false);
    CompletionCalls calls;
    ads.world.Seconds(10.0);
    EXPECT_FALSE(ads.Reward().HaveRewardAd());
    ads.Reward().ShowAdReward("resurrect_army", AdRewardType::Resurrect, Counting(calls));
    ads.world.Seconds(1.0);
    ASSERT_EQ(ads.AdEventNames(), std::vector<std::string>{"video_ads_available"});
    EXPECT_EQ(ads.AdEvents()[0].parameters, AdParameters("rewarded", "resurrect_army", "not_available", true));
    EXPECT_EQ(calls, CompletionCalls{});  // neither a reward nor a failure path
}

TEST(AdsControllerReward, TheConnectionParameterIsTheReachabilityAtTheMomentOfAsking) {
    for (const bool isOnline : {true, false}) {
        SCOPED_TRACE(isOnline ? "online" : "offline");
        AdWorld ads({.isOnline = isOnline});
        ads.world.Seconds(kLoadWait);
        ads.Reward().ShowAdReward("get_dragon_reward", AdRewardType::BuyDragon, {});
        ads.world.Seconds(3.0);  // the probes of the offline questions have called back by now
        ASSERT_EQ(ads.AdEvents().size(), 3u);
        const analytics::EventParameter want{"connection", isOnline};
        for (const auto& event : ads.AdEvents()) EXPECT_EQ(event.parameters.back(), want) << event.name;
    }
}

// A display failure must end the advertisement for the screen that waits on it: the resurrect
// offer holds its countdown while the advertisement plays.
TEST(AdsControllerReward, ADisplayFailureRunsTheFailurePathOnceAndNeverFromInsideTheShow) {
    AdWorld ads({.network = {.fillRate = 1.0f, .loadFailureRate = 0.0f, .displayFailureRate = 1.0f,
                             .loadDelaySeconds = 0.5f}});
    CompletionCalls calls;
    ads.world.Seconds(kLoadWait);
    ads.Reward().ShowAdReward("resurrect_army", AdRewardType::Resurrect, Counting(calls));
    EXPECT_EQ(calls, CompletionCalls{});  // nothing from inside the show
    EXPECT_TRUE(ads.Reward().IsShowingAd());
    ads.world.Frames(1);
    EXPECT_EQ(calls, CompletionCalls{.notRewarded = 1});
    EXPECT_EQ(ads.Reward().adResult, "fail");
    EXPECT_FALSE(ads.Reward().IsShowingAd());
    ads.world.Seconds(5.0);
    EXPECT_EQ(calls, CompletionCalls{.notRewarded = 1});
}

TEST(AdsControllerReward, TheSdkAnswersAShowInALaterFrame) {
    AdWorld ads;
    ads.world.Seconds(kLoadWait);
    ads.Reward().adResult = "clicked";  // left by an earlier advertisement
    ads.Reward().ShowAdReward("open_chest_reward", AdRewardType::OpenChest, {});
    EXPECT_EQ(ads.Reward().adResult, "clicked");  // the displayed callback has not come yet
    EXPECT_EQ(ads.AdEvents().back().parameters, AdParameters("rewarded", "open_chest_reward", "clicked", true));
    ads.world.Frames(1);
    EXPECT_EQ(ads.Reward().adResult, "start");
}

}  // namespace
}  // namespace ember::ads
