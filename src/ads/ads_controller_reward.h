#pragma once
// Keeps one rewarded advertisement loaded, shows it on request and pays what it was watched for.
//
// Loading: a failed load is retried after 2, 4, 8, … 64 s (LoadRetryDelaySeconds); while none is
// ready a load is also requested every 3 s of frames, and at once after every close or display
// failure. A shown advertisement pays from the SDK's reward callback; closed (or never displayed)
// without the reward, the reward type's failure path runs instead, once. Every show request, start
// and close is reported as an advertisement event (ad_events.h).
#include <string>

#include "ads/ad_reward_hooks.h"
#include "ads/ad_reward_type.h"
#include "core/singleton.h"

namespace ember::mediation { class AdMediation; struct AdError; }

namespace ember::ads {

inline constexpr float kRewardReloadSeconds = 3.0f;  // s without a ready advertisement before another load

class AdsControllerReward : public core::Singleton<AdsControllerReward> {
public:
    using Singleton::Singleton;

    std::string adUnitId;          // a setting: 16 lowercase hexadecimal digits
    int retryAttempt = 0;          // consecutive load failures
    std::string currentAdType;     // of the last show request: "rewarded"
    std::string currentPlacement;  // of the last show request
    std::string adResult;          // last state from the callbacks: "start", "fail", "clicked"
    bool takeReward = false;       // paid, for a type with a failure path (MoneyWheel, Resurrect)
    AdRewardType rewardType = AdRewardType::MoneyWheel;
    float noAdTime = 0.0f;         // s since an advertisement was last ready

    /// Where the rewards land; the screens that offer them set their own.
    AdRewardHooks rewardHooks;

    /// Whether an advertisement is ready to show.
    [[nodiscard]] bool HaveRewardAd() const;
    /// Shows an advertisement if one is ready; the reward comes later, from the SDK's callback.
    void ShowAdReward(const std::string& placement, AdRewardType type);
    /// True from a successful show until it is closed or fails to display.
    [[nodiscard]] bool IsShowingAd() const { return isShowingAd_; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    [[nodiscard]] mediation::AdMediation& Sdk() const;
    void OnSdkInitialized();
    void LoadRewardedAd();
    void OnAdLoaded();
    void OnAdLoadFailed(const mediation::AdError& error);
    void OnAdDisplayFailed(const mediation::AdError& error);
    void OnAdRewardReceived();
    void OnAdHidden();
    void OnAdStart();
    void OnAdEnd();
    void PayReward();
    void RunFailurePath();
    void CallHook(const std::function<void()>& hook, std::string_view name);

    bool isShowingAd_ = false;
};

/// Whether a screen can offer a rewarded advertisement: the network reachable and one ready. When
/// the network is not reachable, the connectivity probe starts for `asker`.
[[nodiscard]] bool CanOfferRewardAd(Behaviour& asker);

}  // namespace ember::ads
