#pragma once
// The advertisement controllers of the game scene and the ad card they show.
#include "content/game_settings.h"
#include "platform/runtime/scene.h"

namespace ember::content {

/// Canvas units at the bottom of the screen the banner takes while it shows: the screens keep their
/// controls above them.
inline constexpr float kBannerHeight = 100.0f;

/// Adds the three ad controllers (with their identifiers from the settings), the ad card and the
/// banner's strip.
void BuildAdObjects(Scene& scene, const AdIds& ids);

}  // namespace ember::content
