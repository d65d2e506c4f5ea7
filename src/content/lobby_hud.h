#pragma once
// The lobby's controls around the board: the top panel with the level map, the game-modes and
// collection buttons with their panels, the two buy buttons and their notices.
#include "platform/runtime/game_object.h"

namespace ember::ui { class UIController; }

namespace ember::content {

/// Builds the lobby's controls under `lobby`, gives `fightButton` its call for attention and
/// hands the controls to `screens`.
void BuildLobbyControls(Scene& scene, GameObject& lobby, GameObject& fightButton, ui::UIController& screens);
/// The notice that no advertisement can be offered, over every panel: the buy buttons and the
/// result wheel show the same one, and it hides itself.
void BuildNoAdNotice(Scene& scene, GameObject& canvas, ui::UIController& screens);
/// The notice, once at start, of what happened to the player's progress (not kept, a damaged
/// save set aside, a save left alone), over everything.
void BuildProgressNotice(Scene& scene, GameObject& canvas);

}  // namespace ember::content
