#pragma once
// The advertisements' part of a scenario's `state` line.
#include <nlohmann/json.hpp>

#include "platform/runtime/runtime.h"

namespace ember::app {

/// Adds "ads": whether a rewarded and an interstitial advertisement are ready, whether the banner
/// is showing (the banner controller's isShowing) and the ad card on screen (null when none).
void DescribeAds(Runtime& runtime, nlohmann::json& state);

}  // namespace ember::app
