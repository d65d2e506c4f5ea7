#pragma once
// The level list in the game scene: one location object per level (its ground, tint, props and
// the board's platform with its animation), the level controller that owns the list, and the
// "BotZone" pool template.
//
// A location stands hidden until the level controller shows it, and brings its own light and sky
// (a SceneLight). Its ground is the location's ground model, scaled so that it is flat wherever
// units walk; props stand in rings off the ground the armies walk, and low decals are spread over
// the play area, where they are seen all battle and stand in no one's way.
// The platform sits under the board and answers the triggers "Idle", "Underground" (it sinks) and
// "Scale" (it shrinks away) at battle start.
#include <vector>

#include "content/game_build.h"
#include "content/level_list.h"
#include "core/level_data.h"

namespace ember::content {

inline constexpr std::string_view kBotZoneTemplateName = "BotZone";
inline constexpr std::string_view kBotTag = "Bot";
// The ground model is 92 m across its radius and rises towards its rim from 92 % of it: scaled by
// 1.5 it stays flat to 127 m, past the corners of the arena's mesh (80 m either way, 113 m to a
// corner) and the prop rings beyond it.
inline constexpr float kLocationGroundScale = 1.5f;

/// Builds every level's location, hidden, and returns the level records pointing at them.
std::vector<core::LevelData> BuildLocations(Scene& scene, const LevelList& levels);

/// The level controller with `levels`.
void BuildLevelController(Scene& scene, std::vector<core::LevelData> levels, const UnitTemplates& units);

/// A bot zone: the zone body, tag "Bot", its own navigation agent and the BotZone component.
ObjectTemplate BotZoneTemplate();

}  // namespace ember::content
