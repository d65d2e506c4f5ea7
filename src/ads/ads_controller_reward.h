#pragma once
// Keeps one rewarded advertisement loaded, shows it on request and pays what it was watched for.
//
// Loading: a failed load is retried after 2, 4, 8, … 64 s (LoadRetryDelaySeconds); while none is
// ready a load is also requested every 3 s of frames, and at once after every close or display
// failure. Every show request carries its own completion: the SDK's reward callback pays it, at
// most once per advertisement; closed (or never displayed) without the reward, its failure path
// runs instead, once. A reward callback repeated, or arriving after the advertisement was hidden
// (when the screen that asked may be gone), pays nothing. Every show request, start and close is
// reported as an advertisement event (ad_events.h).
#include <optional>
#include <string>

#include "ads/ad_reward_type.h"
#include "ads/ad_sdk_client.h"
#include "ads/reward_completion.h"

namespace ember::ads {

inline constexpr float kRewardReloadSeconds = 3.0f;  // s without a ready advertisement before another load

class AdsControllerReward : public AdSdkClient<AdsControllerReward> {
public:
    using AdSdkClient::AdSdkClient;

    std::string adUnitId;          // a setting: 16 lowercase hexadecimal digits
    int retryAttempt = 0;          // consecutive load failures
    std::string currentAdType;     // of the last show request: "rewarded"
    std::string currentPlacement;  // of the last show request
    std::string adResult;          // last state from the callbacks: "start", "fail", "clicked"
    AdRewardType rewardType = AdRewardType::MoneyWheel;
    float noAdTime = 0.0f;         // s since an advertisement was last ready

    /// Whether an advertisement is ready to show.
    [[nodiscard]] bool HaveRewardAd() const;
    /// Shows an advertisement if one is ready; `completion` runs later, from the SDK's callbacks.
    /// With none ready nothing runs (the caller has checked HaveRewardAd).
    void ShowAdReward(const std::string& placement, AdRewardType type, RewardCompletion completion);
    /// True from a successful show until it is closed or fails to display.
    [[nodiscard]] bool IsShowingAd() const { return request_.has_value(); }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnSdkInitialized() override;

private:
    struct Request {
        RewardCompletion completion;
        bool isPaid = false;
    };

    void LoadRewardedAd();
    void OnAdLoaded();
    void OnAdLoadFailed(const mediation::AdError& error);
    void OnAdDisplayFailed(const mediation::AdError& error);
    void OnAdRewardReceived();
    void OnAdHidden();
    void OnAdStart();
    void OnAdEnd();
    /// Ends the advertisement on screen: its failure path runs unless it was paid.
    void EndRequest();

    std::optional<Request> request_;  // the advertisement on screen and what it ends in
};

/// Whether a screen can offer a rewarded advertisement: the network reachable and one ready. When
/// the network is not reachable, the connectivity probe starts for `asker`.
[[nodiscard]] bool CanOfferRewardAd(Behaviour& asker);

}  // namespace ember::ads
