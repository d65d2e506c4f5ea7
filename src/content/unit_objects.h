#pragma once
// The object templates of the 45 units, of what their attacks show (the projectiles "Arrow",
// "MagicOrb" and "FireBall") and of the merge puff "CloudVFX".
#include "content/game_build.h"

namespace ember::content {

inline constexpr std::string_view kCloudEffectName = "CloudVFX";

/// Adds a pool template for every unit of the loaded unit templates, then one for each
/// projectile and for the cloud puff.
void AddUnitObjectTemplates(GameBuild& build);

}  // namespace ember::content
