#pragma once
// The advertisement controllers of the game scene and the ad card they show.
#include "content/game_settings.h"
#include "platform/runtime/scene.h"

namespace ember::content {

/// Adds the three ad controllers (with their identifiers from the settings) and the ad card.
void BuildAdObjects(Scene& scene, const AdIds& ids);

}  // namespace ember::content
