#pragma once
// The developer panels: the frame counter, and a small "DEV" button that opens the developer
// panel (money, units by name, the bot armies' strength, the ad SDK's debugger). Both are in
// UIController.developer.debugPanels, shown from the start only in developer mode (--debug).
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"

namespace ember::ui { class UIController; }

namespace ember::content {

inline constexpr float kFpsUpdateSeconds = 0.5f;  // s of game time between the frame counter's refreshes

/// Returns the developer panel (hidden until the "DEV" button opens it).
GameObject& BuildDebugPanels(Scene& scene, GameObject& canvas, ui::UIController& screens);

}  // namespace ember::content
