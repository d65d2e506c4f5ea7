/*
 * Runs the interstitial and banner controllers inside the whole game scene over a simulated ad
 * network. Each test builds its own AdWorld, whose constructor has already run the frames in which
 * the controllers start and the SDK reports that it is initialised. The tests then advance
 * simulated time and read the outcome from the SDK, the controllers' fields and the recorded
 * analytics events. Their waits are chosen around the 30 s gate between interstitials and the
 * network's 0.5 s load and 2 s show.
 */
#include "ads/ads_controller_interstitial.h"

#include <gtest/gtest.h>

#include "ads/ad_world.h"

namespace ember::ads {
namespace {

using test::AdParameters;
using test::AdWorld;

TEST(AdsControllerInterstitial, NothingIsShownOrReportedInTheFirstThirtySeconds) {
    AdWorld ads;
    ads.world.Seconds(29.0);
    // An advertisement is loaded by now, so the silence below comes from the gate and not from an
    // empty stock.
    ASSERT_TRUE(ads.sdk.IsInterstitialReady(test::kTestIds.interstitialAdUnitId));
    ads.Interstitial().ShowAdInterstitials("Win_Level");
    ads.world.Frames(1);
    EXPECT_TRUE(ads.AdEvents().empty());
    EXPECT_FALSE(ads.sdk.Showing().has_value());
    EXPECT_TRUE(ads.Interstitial().currentAdType.empty());
}

TEST(AdsControllerInterstitial, AfterTheGateOneShowsAndItsCloseClosesTheGateAgain) {
    AdWorld ads;
    ads.world.Seconds(30.5);
    ads.Interstitial().ShowAdInterstitials("Lose_Level");
    ASSERT_TRUE(ads.sdk.Showing().has_value());
    // At 33.5 s in all, time would be past 30 had the show not restarted it; the check below
    // relies on that.
    ads.world.Seconds(3.0);  // the advertisement runs out and closes
    EXPECT_EQ(ads.AdEventNames(), (std::vector<std::string>{"video_ads_available", "video_ads_started", "video_ads_watch"}));
    const auto events = ads.AdEvents();
    EXPECT_EQ(events[0].parameters, AdParameters("interstitials", "Lose_Level", "success", true));
    // Nothing had set adResult before this first advertisement was shown.
    EXPECT_EQ(events[1].parameters, AdParameters("interstitials", "Lose_Level", "", true));
    EXPECT_EQ(events[2].parameters, AdParameters("interstitials", "Lose_Level", "watched", true));
    // The field and the event differ on purpose: the close leaves "cancel" here while the last
    // event reports "watched".
    EXPECT_EQ(ads.Interstitial().adResult, "cancel");
    EXPECT_LT(ads.Interstitial().time, 30.0f);

    ads.world.Seconds(5.0);
    ads.Interstitial().ShowAdInterstitials("Win_Level");  // inside the gate again
    EXPECT_EQ(ads.AdEvents().size(), 3u);
}

TEST(AdsControllerInterstitial, ARequestWithNothingReadyReportsNotAvailableAndLeavesTheGateOpen) {
    AdWorld ads;
    ads.sdk.SetFillEnabled(false);
    ads.world.Seconds(31.0);
    ads.Interstitial().ShowAdInterstitials("Win_Level");
    ASSERT_EQ(ads.AdEventNames(), std::vector<std::string>{"video_ads_available"});
    EXPECT_EQ(ads.AdEvents()[0].parameters, AdParameters("interstitials", "Win_Level", "not_available", true));
    // A request that shows nothing must not restart the 30 s wait, or the player's next chance
    // would be lost too.
    EXPECT_GE(ads.Interstitial().time, 30.0f);
    EXPECT_GT(ads.Interstitial().retryAttempt, 0);

    ads.sdk.SetFillEnabled(true);
    // Longer than 64 s, the highest delay the reward tests expect of LoadRetryDelaySeconds.
    ads.world.Seconds(70.0);  // the backed-off retry loads one
    ads.Interstitial().ShowAdInterstitials("Win_Level");
    EXPECT_TRUE(ads.sdk.Showing().has_value());
    EXPECT_EQ(ads.Interstitial().retryAttempt, 0);
}

TEST(AdsControllerInterstitial, StartsTheSdkWithTheKeyFromItsSettings) {
    AdWorld ads;
    EXPECT_TRUE(ads.sdk.IsInitialized());
    EXPECT_EQ(ads.sdk.SdkKey(), test::kTestIds.sdkKey);
}

TEST(AdsControllerBanner, HiddenOnLevelOneAndShownOnceFromLevelTwo) {
    AdWorld ads;
    ads.world.Seconds(0.5);
    EXPECT_FALSE(ads.Banner().isShowing);
    EXPECT_FALSE(ads.sdk.IsBannerShowing(test::kTestIds.bannerAdUnitId));
    EXPECT_EQ(ads.sdk.BannerExtraParameter(test::kTestIds.bannerAdUnitId, "ad_refresh_seconds"), "30");

    ads.Level().currentLevel = 2;
    ads.world.Seconds(0.5);
    EXPECT_TRUE(ads.Banner().isShowing);
    EXPECT_TRUE(ads.sdk.IsBannerShowing(test::kTestIds.bannerAdUnitId));
    // Shown once: hidden behind its back, it stays hidden while the level stays above 1.
    ads.sdk.HideBanner(test::kTestIds.bannerAdUnitId);
    ads.Level().currentLevel = 3;
    ads.world.Seconds(0.5);
    EXPECT_FALSE(ads.sdk.IsBannerShowing(test::kTestIds.bannerAdUnitId));

    // Level 1 clears isShowing, and that re-arms the single show for the next rise to level 2.
    ads.Level().currentLevel = 1;  // the developer panel can go back
    ads.world.Seconds(0.5);
    EXPECT_FALSE(ads.Banner().isShowing);
    ads.Level().currentLevel = 2;
    ads.world.Seconds(0.5);
    EXPECT_TRUE(ads.sdk.IsBannerShowing(test::kTestIds.bannerAdUnitId));
}

TEST(AdsControllerBanner, AGameStartedPastLevelOneShowsTheBannerOnceTheSdkHasMadeIt) {
    // A reload on level 2: the first physics steps come before the SDK has set the banner up.
    core::SaveData save = core::DefaultSaveData();
    save.level = save.globalCurrentLevel = 2;
    // AdWorld writes the save before it loads the scene, so level 2 already holds in the first
    // frame.
    AdWorld ads({.save = save, .firstFrameSeconds = 0.1f});
    ads.world.Seconds(0.5);
    EXPECT_EQ(ads.Level().currentLevel, 2);
    EXPECT_TRUE(ads.Banner().isShowing);
    EXPECT_TRUE(ads.sdk.IsBannerShowing(test::kTestIds.bannerAdUnitId));
}

}  // namespace
}  // namespace ember::ads
