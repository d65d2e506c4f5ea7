/*
 * Once the SDK is up, this subscribes its callbacks and requests the first load; after that a
 * close or a failed display requests the next load at once, while a failed load schedules one for
 * later. Show requests pass through a timer that grows with each frame and that a close resets.
 * The type and placement stored by a request are reused by the start and close reports, since the
 * close arrives later through a callback.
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

void AdsControllerInterstitial::OnCreate() {
    Singleton::OnCreate();
    DefineOperation(kLoadOperation, [this] { LoadInterstitial(); });
}

// This controller starts the SDK for the whole game.
void AdsControllerInterstitial::OnSubscribedToStart() {
    Sdk().SetSdkKey(sdkKey);
    // The base class has subscribed by this point, so even an answer given during this call
    // reaches OnSdkInitialized.
    Sdk().InitializeSdk();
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
            // The timer is left alone here: an advertisement that never appeared does not close
            // the gate.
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
    // At 29.9 s the request leaves no trace, not even in the stored placement; at exactly 30 s it
    // passes.
    if (time < kInterstitialGateSeconds) return;
    currentAdType = kAdType;
    currentPlacement = placement;
    const bool connection = HaveInternet(*this);
    const bool isShown = Sdk().IsInterstitialReady(adUnitId);
    if (isShown) Sdk().ShowInterstitial(adUnitId);
    ReportShowRequest(GetRuntime(), currentAdType, placement, isShown, connection);
    if (isShown) OnAdStart();
}

void AdsControllerInterstitial::OnAdStart() {
    ReportAdStarted(GetRuntime(), currentAdType, currentPlacement, adResult, HaveInternet(*this));
}

void AdsControllerInterstitial::OnAdEnd() {
    time = 0.0f;
    ReportAdWatched(GetRuntime(), currentAdType, currentPlacement, HaveInternet(*this));
}

}  // namespace ember::ads
