/*
 * Each successful show stores one request, which the SDK's callbacks then settle: a reward marks
 * it paid and runs its payout, and a close or display failure removes it, running the failure path
 * if it is still unpaid. Loading goes on beside this, driven by the callbacks and by a per-frame
 * check that asks again while nothing is ready. The stored type, placement and last callback state
 * feed the event reports.
 */
#include "ads/ads_controller_reward.h"

#include "ads/ad_events.h"
#include "ads/internet_connection.h"
#include "platform/ads/ad_mediation.h"
#include "platform/log/log.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"

namespace ember::ads {
namespace {
constexpr const char* kAdType = "rewarded";
constexpr const char* kLoadOperation = "LoadRewardedAd";
}  // namespace

void AdsControllerReward::OnCreate() {
    Singleton::OnCreate();
    // Registered under a name so that OnAdLoadFailed can schedule the load with Invoke.
    DefineOperation(kLoadOperation, [this] { LoadRewardedAd(); });
}

void AdsControllerReward::OnSdkInitialized() {
    Sdk().SubscribeRewarded(this, {
        .onLoaded = [this](const std::string&) { OnAdLoaded(); },
        .onLoadFailed = [this](const std::string&, const mediation::AdError& error) { OnAdLoadFailed(error); },
        .onDisplayed = [this](const std::string&) { adResult = "start"; },
        .onDisplayFailed = [this](const std::string&, const mediation::AdError& error) { OnAdDisplayFailed(error); },
        .onClicked = [this](const std::string&) { adResult = "clicked"; },
        .onRevenuePaid = [](const std::string&) {},
        .onHidden = [this](const std::string&) { OnAdHidden(); },
        .onRewardReceived = [this](const std::string&) { OnAdRewardReceived(); },
    });
    LoadRewardedAd();
    log::Line("Rewarded ads initialised");
}

bool CanOfferRewardAd(Behaviour& asker) {
    // The probe is asked first: without a network it starts, whatever the advertisement's state.
    const bool haveInternet = HaveInternet(asker);
    // The null check precedes the readiness query, so with no controller the answer is simply
    // false.
    return haveInternet && AdsControllerReward::Instante != nullptr && AdsControllerReward::Instante->HaveRewardAd();
}

bool AdsControllerReward::HaveRewardAd() const {
    return Sdk().IsRewardedAdReady(adUnitId);
}

void AdsControllerReward::LoadRewardedAd() {
    Sdk().LoadRewardedAd(adUnitId);
}

void AdsControllerReward::OnFrame() {
    if (HaveRewardAd()) {
        noAdTime = 0.0f;
        return;
    }
    noAdTime += GetRuntime().GetClock().DeltaTime();
    // The comparison is strict: with frames of 0.5 s the sum of 3.0 still waits and 3.5 loads.
    // This runs regardless of a retry already scheduled by OnAdLoadFailed.
    if (noAdTime > kRewardReloadSeconds) {
        noAdTime = 0.0f;
        LoadRewardedAd();
    }
}

void AdsControllerReward::OnAdLoaded() {
    // Replaces a "fail" or "clicked" left by earlier callbacks, so a start report made before the
    // display callback arrives still says "start".
    adResult = "start";
    retryAttempt = 0;
}

void AdsControllerReward::OnAdLoadFailed(const mediation::AdError& /*error*/) {
    adResult = "fail";
    ++retryAttempt;
    Invoke(kLoadOperation, LoadRetryDelaySeconds(retryAttempt));
}

void AdsControllerReward::ShowAdReward(const std::string& placement, AdRewardType type, RewardCompletion completion) {
    log::Linef("Rewarded Load : {} : {}", placement, AdRewardTypeName(type));
    rewardType = type;
    currentAdType = kAdType;
    currentPlacement = placement;
    const bool connection = HaveInternet(*this);
    const bool isShown = HaveRewardAd();
    if (isShown) {
        // Stored before the show call, so a callback that fires during that call already finds its
        // request. With nothing ready, the completion is dropped and the stored request stays
        // untouched.
        request_ = Request{.completion = std::move(completion)};
        Sdk().ShowRewardedAd(adUnitId);
    }
    ReportShowRequest(GetRuntime(), currentAdType, placement, isShown, connection);
    if (isShown) OnAdStart();
}

// A display failure ends the advertisement as surely as a close: the screen that asked for it
// (a resurrect countdown held while it plays) gets its failure path, or it would wait forever.
void AdsControllerReward::OnAdDisplayFailed(const mediation::AdError& error) {
    adResult = "fail";
    LoadRewardedAd();
    log::Linef("Rewarded ad failed to display: {} {}", error.code, error.message);
    EndRequest();
}

void AdsControllerReward::OnAdRewardReceived() {
    if (!request_ || request_->isPaid) {
        log::Line("Rewarded ad: a reward with no advertisement waiting for it pays nothing");
        return;
    }
    // Marked before the payout runs, so a second reward callback, even one raised from inside the
    // payout, is turned away above. The mark also tells EndRequest to skip the failure path at the
    // close.
    request_->isPaid = true;
    // A copy: the payout may ask for the next advertisement, which replaces the request.
    const std::function<void()> pay = request_->completion.onRewarded;
    if (pay) pay();
}

void AdsControllerReward::OnAdHidden() {
    EndRequest();
    LoadRewardedAd();
    OnAdEnd();
}

void AdsControllerReward::EndRequest() {
    if (!request_) return;
    const Request ended = std::move(*request_);
    // Cleared before the failure path runs: that callback then sees IsShowingAd as false and may
    // ask for another advertisement without its new request being wiped here. A second end for the
    // same advertisement finds nothing and returns.
    request_.reset();
    if (!ended.isPaid && ended.completion.onNotRewarded) ended.completion.onNotRewarded();
}

void AdsControllerReward::OnAdStart() {
    ReportAdStarted(GetRuntime(), currentAdType, currentPlacement, adResult, HaveInternet(*this));
}

void AdsControllerReward::OnAdEnd() {
    ReportAdWatched(GetRuntime(), currentAdType, currentPlacement, HaveInternet(*this));
}

}  // namespace ember::ads
