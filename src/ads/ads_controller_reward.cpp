/*
 * Loads rewarded advertisements, shows one on request and turns the SDK's callbacks into a payout
 * or a failure path. ShowAdReward records the reward type and opens the show; the reward callback
 * pays through the hooks, and the hidden or display-failed callback closes the show. isShowingAd_
 * and takeReward together decide whether closing runs the failure path, which relies on the reward
 * callback arriving before the hidden one. Loads are requested from several places: the delayed
 * retry, the frame timer and the end of a show.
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

mediation::AdMediation& AdsControllerReward::Sdk() const { return GetRuntime().GetServices().ads; }

void AdsControllerReward::OnCreate() {
    Singleton::OnCreate();
    // The retry in OnAdLoadFailed is scheduled under this name, so the operation is defined before
    // any load can fail.
    DefineOperation(kLoadOperation, [this] { LoadRewardedAd(); });
}

void AdsControllerReward::OnStart() {
    Sdk().SubscribeInitialized(this, [this] { OnSdkInitialized(); });
    if (Object().GetTransform().Parent() == nullptr) GetRuntime().KeepAcrossScenes(Object());
}

void AdsControllerReward::OnDestroy() {
    Sdk().Unsubscribe(this);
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
    // Evaluated left to right: without a network or a controller instance, the SDK is not asked
    // about readiness.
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
    // With frames of 0.5 s and nothing ready, the sixth frame brings noAdTime to 3.0, which is not
    // above the limit; the seventh requests a load and counting starts again from 0.
    if (noAdTime > kRewardReloadSeconds) {
        noAdTime = 0.0f;
        LoadRewardedAd();
    }
}

void AdsControllerReward::OnAdLoaded() {
    // The started event goes out right after the show call, perhaps before the displayed callback;
    // setting the value at load time lets that event carry "start" already.
    adResult = "start";
    retryAttempt = 0;
}

void AdsControllerReward::OnAdLoadFailed(const mediation::AdError& /*error*/) {
    adResult = "fail";
    ++retryAttempt;
    Invoke(kLoadOperation, LoadRetryDelaySeconds(retryAttempt));
}

void AdsControllerReward::ShowAdReward(const std::string& placement, AdRewardType type) {
    log::Linef("Rewarded Load : {} : {}", placement, AdRewardTypeName(type));
    // Cleared for each request, or a reward paid for the previous advertisement would suppress
    // this one's failure path.
    takeReward = false;
    rewardType = type;
    currentAdType = kAdType;
    currentPlacement = placement;
    const bool connection = HaveInternet(*this);
    // With none ready, no hook runs, neither payout nor failure path; the request ends with its
    // "not_available" event.
    const bool isShown = HaveRewardAd();
    if (isShown) {
        // Set before the SDK call, so that a display failure reported from inside that call
        // already finds the show open and runs the failure path.
        isShowingAd_ = true;
        Sdk().ShowRewardedAd(adUnitId);
    }
    ReportAdEvent(GetRuntime(), {kAdsAvailableEvent, currentAdType, placement,
                                 std::string(isShown ? kResultSuccess : kResultNotAvailable), connection});
    if (isShown) OnAdStart();
}

// A display failure ends the advertisement as surely as a close: the screen that asked for it
// (a resurrect countdown held while it plays) gets its failure path, or it would wait forever.
void AdsControllerReward::OnAdDisplayFailed(const mediation::AdError& error) {
    adResult = "fail";
    LoadRewardedAd();
    log::Linef("Rewarded ad failed to display: {} {}", error.code, error.message);
    if (!isShowingAd_) return;
    // Cleared before the hook runs, so a hidden callback that follows this failure cannot run the
    // failure path a second time.
    isShowingAd_ = false;
    if (!takeReward) RunFailurePath();
}

void AdsControllerReward::OnAdRewardReceived() {
    PayReward();
    // Marked just for the two types RunFailurePath acts on; for the others it calls no hook, so
    // the flag would change nothing.
    if (rewardType == AdRewardType::MoneyWheel || rewardType == AdRewardType::Resurrect) takeReward = true;
}

void AdsControllerReward::OnAdHidden() {
    // A Resurrect advertisement closed early has takeReward false and calls FailResurrect; closed
    // after its reward, it skips the call. IsShowingAd() still answers true while the hook runs
    // here, unlike after a display failure.
    if (isShowingAd_ && !takeReward) RunFailurePath();
    isShowingAd_ = false;
    LoadRewardedAd();
    OnAdEnd();
}

void AdsControllerReward::OnAdStart() {
    ReportAdEvent(GetRuntime(), {kAdsStartedEvent, currentAdType, currentPlacement, adResult, HaveInternet(*this)});
}

void AdsControllerReward::OnAdEnd() {
    ReportAdEvent(GetRuntime(), {kAdsWatchEvent, currentAdType, currentPlacement, std::string(kResultWatched),
                                 HaveInternet(*this)});
}

void AdsControllerReward::PayReward() {
    // The type comes from the last show request; the reward callback passes on nothing that tells
    // what was promised.
    switch (rewardType) {
        case AdRewardType::MoneyWheel: CallHook(rewardHooks.WheelTakeMoney, "WheelTakeMoney"); break;
        case AdRewardType::BuyDragon:
            CallHook(rewardHooks.BuyDragon, "BuyDragon");
            CallHook(rewardHooks.BuyDragon, "BuyDragon");
            break;
        case AdRewardType::BuyMonster:
            CallHook(rewardHooks.BuyMonster, "BuyMonster");
            CallHook(rewardHooks.BuyMonster, "BuyMonster");
            break;
        case AdRewardType::OpenChest: CallHook(rewardHooks.ConfirmGetMultiply, "ConfirmGetMultiply"); break;
        case AdRewardType::Resurrect: CallHook(rewardHooks.ConfirmResurrect, "ConfirmResurrect"); break;
    }
}

void AdsControllerReward::RunFailurePath() {
    if (rewardType == AdRewardType::MoneyWheel) CallHook(rewardHooks.ReleaseWheel, "ReleaseWheel");
    if (rewardType == AdRewardType::Resurrect) CallHook(rewardHooks.FailResurrect, "FailResurrect");
}

void AdsControllerReward::CallHook(const std::function<void()>& hook, std::string_view name) {
    // Calling an empty std::function throws std::bad_function_call, so an unset hook is logged by
    // name instead.
    if (hook) {
        hook();
    } else {
        log::Linef("No object: {}", name);
    }
}

}  // namespace ember::ads
