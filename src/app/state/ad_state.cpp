/*
 * Fills in the advertisement part of the state from the three ad controllers, the mediation
 * service and the active adBanner object. Without a reward controller it writes nothing, so both
 * "ads" and "banner" are absent.
 */
#include "app/state/ad_state.h"

#include "ads/ads_controller_banner.h"
#include "ads/ads_controller_interstitial.h"
#include "ads/ads_controller_reward.h"
#include "platform/ads/ad_mediation.h"

namespace ember::app {

void DescribeAds(Runtime& runtime, nlohmann::json& state) {
    const mediation::AdMediation& sdk = runtime.GetServices().ads;
    const auto* reward = ads::AdsControllerReward::Instante;
    const auto* interstitial = ads::AdsControllerInterstitial::Instante;
    const auto* banner = ads::AdsControllerBanner::Instante;
    if (reward == nullptr) return;  // not the game scene
    // Stays null when no ad is showing, so the "card" key is present either way.
    nlohmann::json card = nullptr;
    if (const auto& showing = sdk.Showing()) {
        card = {{"format", showing->format == mediation::AdFormat::Rewarded ? "rewarded" : "interstitial"},
                {"remainingSeconds", showing->remainingSeconds}};
    }
    // The null tests come first in each &&, so a missing interstitial or banner controller reads
    // as false.
    state["ads"] = {{"rewardedReady", reward->HaveRewardAd()},
                    {"interstitialReady", interstitial != nullptr && sdk.IsInterstitialReady(interstitial->adUnitId)},
                    {"bannerIsShowing", banner != nullptr && banner->isShowing},
                    {"card", std::move(card)}};
    // The banner as drawn: its strip along the bottom edge is on screen.
    state["banner"] = {{"isShowing", banner != nullptr && banner->isShowing}, {"drawn", runtime.FindActive("adBanner") != nullptr}};
}

}  // namespace ember::app
