#pragma once
// The overlay canvas and what it holds so far: the lobby panel with the fight button, the battle
// HUD (the zones' indicators go under it), the joystick "Movement", the layer of flying coins and
// a bare result panel; and the pooled templates of the indicators and the coins.
#include "content/game_build.h"

namespace ember::ui { class UIController; }

namespace ember::content {

/// Adds the indicator and coin templates to the pool.
void AddHudObjectTemplates(GameBuild& build);

/// Builds the overlay canvas with its panels and hands them to `screens`.
void BuildHud(Scene& scene, ui::UIController& screens);

/// Keeps the zones' panels clear of each other, the battle hint, the joystick and the circle's
/// marker; after the circle's marker is built.
void BuildIndicatorLayout(Scene& scene, ui::UIController& screens);

}  // namespace ember::content
