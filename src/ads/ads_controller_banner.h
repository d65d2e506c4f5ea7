#pragma once
// Keeps a banner at the bottom centre of the screen from level 2 on: hidden (every physics step)
// on level 1, shown once when the level first exceeds 1, and again after each return to level 1.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "ads/ad_sdk_client.h"

namespace ember::ads {

class AdsControllerBanner : public AdSdkClient<AdsControllerBanner> {
public:
    using AdSdkClient::AdSdkClient;

    std::string bannerAdUnitId;  // a setting: 16 lowercase hexadecimal digits
    bool oneTime = true;         // the banner is to be shown at the next chance
    bool isShowing = false;      // shown and not hidden since; the target indicators keep clear of it
    /// The level being played, set by the scene (the levels sit above the ads); none: no level yet.
    std::function<std::optional<std::int32_t>()> currentLevel;

protected:
    void OnPhysicsStep() override;
    void OnSdkInitialized() override;
};

}  // namespace ember::ads
