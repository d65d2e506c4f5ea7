#pragma once
// The settings panel with its sound and vibration switches, and the settings buttons that open it
// from the lobby, the battle and the result screen.
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "platform/ui/rect_layout.h"

namespace ember::ui { class UIController; }

namespace ember::content {

inline constexpr const char* kSettingsButtonName = "settingsBtn";

/// A round gear button at the top right of `parent` that opens the settings.
void BuildSettingsButton(Scene& scene, GameObject& parent, ui::UIController& screens);
/// The panel itself, hidden; build it after every panel it covers.
void BuildSettingsPanel(Scene& scene, GameObject& canvas, ui::UIController& screens);

}  // namespace ember::content
