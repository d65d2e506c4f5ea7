#pragma once
// Starts the ad mediation SDK for the whole game and shows an interstitial advertisement after a
// battle result, at most once every 30 s of game time after the last one closed (or the start).
// A request inside that gate does nothing at all; one that finds nothing ready reports
// "not_available" and leaves the gate open. Load failures back off as the rewarded ones do.
#include <string>

#include "ads/ad_sdk_client.h"

namespace ember::ads {

inline constexpr float kInterstitialGateSeconds = 30.0f;  // s between the end of one and the next

class AdsControllerInterstitial : public AdSdkClient<AdsControllerInterstitial> {
public:
    using AdSdkClient::AdSdkClient;

    std::string currentAdType;     // "interstitials" once a request has passed the gate
    std::string currentPlacement;  // of the last request that passed the gate
    std::string adResult;          // last state from the callbacks: "start", "fail", "clicked", "cancel"
    std::string adUnitId;          // a setting: 16 lowercase hexadecimal digits
    int retryAttempt = 0;          // consecutive load failures
    float time = 0.0f;             // s of game time since the last interstitial closed

    std::string sdkKey;  // a setting: handed to the SDK before it starts

    /// Called by the result screen with "Win_Level" or "Lose_Level".
    void ShowAdInterstitials(const std::string& placement);

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnSdkInitialized() override;
    void OnSubscribedToStart() override;

private:
    void LoadInterstitial();
    void OnAdStart();
    void OnAdEnd();
};

}  // namespace ember::ads
