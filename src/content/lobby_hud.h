#pragma once
// The lobby's controls over the board: the two buy buttons and the notices they show.
#include "platform/runtime/game_object.h"

namespace ember::ui { class UIController; }

namespace ember::content {

/// Builds the lobby's controls under `lobby` and hands them to `screens`.
void BuildLobbyControls(Scene& scene, GameObject& lobby, ui::UIController& screens);

}  // namespace ember::content
