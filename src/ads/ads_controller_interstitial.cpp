/*
 * Initialises the mediation SDK, keeps an interstitial loading through its callbacks and shows one
 * on request once enough frame time has passed. A request that passes the gate reports
 * availability and, if something was shown, the start; the hidden callback later loads the next
 * one, restarts the clock and reports the watch. Type and placement are kept in members because
 * that later report has no other source for them.
 */
#include "ads/ads_controller_interstitial.h"

#include "ads/ad_events.h"
#include "ads/internet_connection.h"
#include "platform/ads/ad_mediation.h"
#include "platform/log/log.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"

namespace ember::ads {
namespace {
constexpr const char* kAdType = "interstitials";
constexpr const char* kLoadOperation = "LoadInterstitial";
}  // namespace

mediation::AdMediation& AdsControllerInterstitial::Sdk() const { return GetRuntime().GetServices().ads; }

void AdsControllerInterstitial::OnCreate() {
    Singleton::OnCreate();
    DefineOperation(kLoadOperation, [this] { LoadInterstitial(); });
}

void AdsControllerInterstitial::OnStart() {
    // Subscribed before InitializeSdk, so that the initialised callback cannot arrive with nobody
    // listening.
    Sdk().SubscribeInitialized(this, [this] { OnSdkInitialized(); });
    Sdk().SetSdkKey(sdkKey);
    Sdk().InitializeSdk();
    if (Object().GetTransform().Parent() == nullptr) GetRuntime().KeepAcrossScenes(Object());
}

void AdsControllerInterstitial::OnDestroy() {
    Sdk().Unsubscribe(this);
}

void AdsControllerInterstitial::OnSdkInitialized() {
    Sdk().SubscribeInterstitial(this, {
        .onLoaded = [this](const std::string&) { retryAttempt = 0; },
        .onLoadFailed = [this](const std::string&, const mediation::AdError&) {
            // Counted before the delay is computed, so the first failure waits 2 s and the second
            // 4 s.
            ++retryAttempt;
            Invoke(kLoadOperation, LoadRetryDelaySeconds(retryAttempt));
        },
        .onDisplayed = [this](const std::string&) { adResult = "start"; },
        .onDisplayFailed = [this](const std::string&, const mediation::AdError&) {
            adResult = "fail";
            LoadInterstitial();
        },
        .onClicked = [this](const std::string&) { adResult = "clicked"; },
        .onHidden = [this](const std::string&) {
            adResult = "cancel";
            LoadInterstitial();
            OnAdEnd();
        },
    });
    LoadInterstitial();
    log::Line("Interstitial ads initialised");
}

void AdsControllerInterstitial::LoadInterstitial() {
    Sdk().LoadInterstitial(adUnitId);
}

void AdsControllerInterstitial::OnFrame() { time += GetRuntime().GetClock().DeltaTime(); }

void AdsControllerInterstitial::ShowAdInterstitials(const std::string& placement) {
    // A refused request returns before the members are written, so a pending watch report keeps
    // its own placement.
    if (time < kInterstitialGateSeconds) return;
    currentAdType = kAdType;
    currentPlacement = placement;
    const bool connection = HaveInternet(*this);
    // Readiness is read once, before the show, so the reported result and the start event agree
    // even if showing changes the answer.
    const bool isShown = Sdk().IsInterstitialReady(adUnitId);
    if (isShown) Sdk().ShowInterstitial(adUnitId);
    ReportAdEvent(GetRuntime(), {kAdsAvailableEvent, currentAdType, placement,
                                 std::string(isShown ? kResultSuccess : kResultNotAvailable), connection});
    if (isShown) OnAdStart();
}

void AdsControllerInterstitial::OnAdStart() {
    ReportAdEvent(GetRuntime(), {kAdsStartedEvent, currentAdType, currentPlacement, adResult, HaveInternet(*this)});
}

void AdsControllerInterstitial::OnAdEnd() {
    // Only a close restarts the clock; after a failed display the next request can pass the gate
    // at once.
    time = 0.0f;
    ReportAdEvent(GetRuntime(), {kAdsWatchEvent, currentAdType, currentPlacement, std::string(kResultWatched),
                                 HaveInternet(*this)});
}

}  // namespace ember::ads
