/*
 * Drives the rewarded side of the mediation layer through a test world whose frames and seconds
 * are stepped by hand, and compares the callbacks that arrive as one ordered list of words. Most
 * tests build a MediationWorld, ask for a load, step past the load delay, show, and step again
 * before reading the list. Requests return at once and their results come with later frames, so a
 * check made right after a call sees an unchanged list. The last test needs no world and compares
 * seed values directly.
 */
#include "platform/ads/ad_mediation.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace ember::mediation {
namespace {

const std::string kUnit = "00000000000000a1";

// The layer in a bare test world, initialised, with every rewarded callback written to a list.
struct MediationWorld {
    // The handlers capture this, so the struct must stay at the address where it was built. A
    // failed load also records its code, which lets a test tell no fill from other failures; the
    // other callbacks leave just a word.
    explicit MediationWorld(const AdNetworkDesc& desc) {
        sdk.Configure(desc);
        sdk.InitializeSdk();
        sdk.SubscribeRewarded(this, {
            .onLoaded = [this](const std::string&) { heard.push_back("loaded"); },
            .onLoadFailed = [this](const std::string&, const AdError& e) { heard.push_back("load failed " + std::to_string(e.code)); },
            .onDisplayed = [this](const std::string&) { heard.push_back("displayed"); },
            .onDisplayFailed = [this](const std::string&, const AdError&) { heard.push_back("display failed"); },
            .onClicked = [this](const std::string&) { heard.push_back("clicked"); },
            .onRevenuePaid = [this](const std::string&) { heard.push_back("revenue"); },
            .onHidden = [this](const std::string&) { heard.push_back("hidden"); },
            .onRewardReceived = [this](const std::string&) { heard.push_back("reward"); },
        });
        world.Frames(1);
    }
    // Declared before sdk because sdk is a reference obtained from this world, and members are
    // initialised in the order of their declaration.
    testing::TestWorld world;
    AdMediation& sdk = world.Ads();
    std::vector<std::string> heard;
};

// Every load fills, 0.2 s after its request, and a show runs for 1 s. Tests step 0.3 s to be past
// the load delay with some room.
constexpr AdNetworkDesc kFills{.fillRate = 1.0f, .loadFailureRate = 0.0f, .loadDelaySeconds = 0.2f, .showSeconds = 1.0f};

TEST(AdMediation, CallbacksComeInALaterFrameNeverFromInsideTheCall) {
    MediationWorld ads(kFills);
    ads.sdk.ShowRewardedAd(kUnit);  // nothing loaded yet
    ads.sdk.LoadRewardedAd(kUnit);
    EXPECT_TRUE(ads.heard.empty());
    // One frame is far short of the 0.2 s load delay, so the failed show is reported alone and
    // "loaded" must not be in the list yet.
    ads.world.Frames(1);
    EXPECT_EQ(ads.heard, std::vector<std::string>{"display failed"});
    ads.world.Seconds(0.3);
    ads.heard.clear();
    ads.sdk.ShowRewardedAd(kUnit);
    ads.sdk.ClickShowingAd();
    EXPECT_TRUE(ads.heard.empty());
    EXPECT_FALSE(ads.sdk.IsRewardedAdReady(kUnit));  // a show uses the loaded advertisement up
    ads.world.Frames(1);
    EXPECT_EQ(ads.heard, (std::vector<std::string>{"displayed", "revenue", "clicked"}));
}

// The show lasts 1 s. After 0.5 s it is either closed or left alone, and the further 1 s takes the
// watched case to 1.5 s, past the end. The reward must come before "hidden", and an early close
// must leave it out for good.
TEST(AdMediation, ARewardedAdvertisementPaysOnlyWhenItsCountdownHasRunOut) {
    for (const bool isClosedEarly : {false, true}) {
        SCOPED_TRACE(isClosedEarly ? "closed early" : "watched");
        MediationWorld ads(kFills);
        ads.sdk.LoadRewardedAd(kUnit);
        ads.world.Seconds(0.3);
        ads.sdk.ShowRewardedAd(kUnit);
        ads.world.Seconds(0.5);
        if (isClosedEarly) ads.sdk.CloseShowingAd();
        ads.world.Seconds(1.0);
        const std::vector<std::string> watched{"loaded", "displayed", "revenue", "reward", "hidden"};
        const std::vector<std::string> closed{"loaded", "displayed", "revenue", "hidden"};
        EXPECT_EQ(ads.heard, isClosedEarly ? closed : watched);
        EXPECT_FALSE(ads.sdk.Showing().has_value());
    }
}

TEST(AdMediation, WithFillOffEveryLoadFailsAsNoFill) {
    MediationWorld ads(kFills);
    // The switch overrules the description, whose fill rate of 1 would otherwise fill every
    // request.
    ads.sdk.SetFillEnabled(false);
    for (int i = 0; i < 3; ++i) {
        ads.sdk.LoadRewardedAd(kUnit);
        ads.world.Seconds(0.3);
    }
    EXPECT_FALSE(ads.sdk.IsRewardedAdReady(kUnit));
    EXPECT_EQ(ads.heard, std::vector<std::string>(3, "load failed " + std::to_string(kErrorNoFill)));
}

TEST(AdMediation, TheSameSeedRepeatsTheSameFillsAndFailures) {
    const AdNetworkDesc chancy{.fillRate = 0.5f, .loadFailureRate = 0.2f, .loadDelaySeconds = 0.0f, .seed = 99};
    auto outcomes = [&chancy] {
        MediationWorld ads(chancy);
        // With no load delay each outcome is known after one frame. A filled ad is shown and
        // closed at once, which uses it up, so the next round asks for a new one.
        for (int i = 0; i < 24; ++i) {
            ads.sdk.LoadRewardedAd(kUnit);
            ads.world.Frames(1);
            if (ads.sdk.IsRewardedAdReady(kUnit)) {
                ads.sdk.ShowRewardedAd(kUnit);
                ads.sdk.CloseShowingAd();
            }
        }
        return ads.heard;
    };
    const std::vector<std::string> first = outcomes();
    EXPECT_EQ(outcomes(), first);
    // Two empty or one-sided runs would also be equal, so the sequence must hold both fills and
    // no-fill failures for the comparison to mean anything.
    EXPECT_NE(std::count(first.begin(), first.end(), "loaded"), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), "load failed " + std::to_string(kErrorNoFill)), 0);
}

// Uses a bare TestWorld because MediationWorld initialises the layer in its constructor. An
// ignored load is not queued for later and does not count as a request.
TEST(AdMediation, LoadsBeforeInitialisationAreIgnored) {
    testing::TestWorld world;
    AdMediation& sdk = world.Ads();
    sdk.Configure(kFills);
    sdk.LoadRewardedAd(kUnit);
    world.Seconds(1.0);
    EXPECT_FALSE(sdk.IsRewardedAdReady(kUnit));
    EXPECT_EQ(sdk.LoadRequests(AdFormat::Rewarded), 0);
}

TEST(AdStreamSeed, NeighbouringRunSeedsGiveDifferentStreams) {
    EXPECT_EQ(AdStreamSeed(3), AdStreamSeed(3));
    EXPECT_NE(AdStreamSeed(3), AdStreamSeed(4));
}

}  // namespace
}  // namespace ember::mediation
