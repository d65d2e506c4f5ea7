/*
 * Gathers preferences, switches, pause state and debug widgets into five keys of the caller's JSON
 * object. DescribeSettings does the lookups and the helpers above it turn an absent source into
 * null, so the keys are written on every call, whichever objects exist. Preferences, clock and
 * named objects come from the runtime passed in, the toggles and the debug flag from singletons
 * that may be null.
 */
#include "app/state/settings_state.h"

#include <string>

#include "arena/game_controller.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/ui_elements.h"
#include "ui/debug_panel.h"
#include "ui/ui_controller.h"

namespace ember::app {
namespace {

// HasKey comes first because GetInt's default of 0 would make an unset key look like a stored 0,
// which means off.
nlohmann::json PrefOrNull(prefs::Preferences& preferences, const char* key) {
    if (!preferences.HasKey(key)) return nullptr;
    return preferences.GetInt(key, 0);
}

nlohmann::json ToggleOrNull(const ui::Toggle* toggle) {
    if (toggle == nullptr) return nullptr;
    return toggle->IsOn();
}

// Reports the raw text, not a parsed number, so half-typed input appears as it stands.
nlohmann::json FieldText(const ui::InputField* field) {
    if (field == nullptr) return nullptr;
    return field->text;
}

// Tests the reasons one by one since several can hold at once: menu and overlay together give
// ["menu", "overlay"], and none gives [].
nlohmann::json PauseReasons(const Clock& clock) {
    nlohmann::json reasons = nlohmann::json::array();
    if (clock.IsPausedBy(PauseReason::Menu)) reasons.push_back("menu");
    if (clock.IsPausedBy(PauseReason::Background)) reasons.push_back("background");
    if (clock.IsPausedBy(PauseReason::Overlay)) reasons.push_back("overlay");
    return reasons;
}

nlohmann::json DescribeDebugPanel(Runtime& runtime) {
    const GameObject* object = runtime.FindActive("debugPanel");
    const ui::DebugPanel* panel = object != nullptr ? object->GetComponentInChildren<ui::DebugPanel>() : nullptr;
    if (panel == nullptr) return nullptr;
    // The panel's indexes start at 0: currentLevel 4 is reported as level 5.
    return {{"level", panel->currentLevel + 1},
            {"bot", panel->currentBot + 1},
            {"coefficient", FieldText(panel->botDynamicLevelMultiplier)},
            {"minRange", FieldText(panel->botMinRange)},
            {"maxRange", FieldText(panel->botMaxRange)},
            {"money", FieldText(panel->debugMoneyInputField)}};
}

}  // namespace

void DescribeSettings(Runtime& runtime, nlohmann::json& state) {
    prefs::Preferences& preferences = runtime.GetServices().preferences;
    const ui::UIController* screens = ui::UIController::Instante;
    state["settings"] = {{"sound", PrefOrNull(preferences, "sound")},
                         {"vibration", PrefOrNull(preferences, "vibration")},
                         {"soundToggle", ToggleOrNull(screens != nullptr ? screens->settings.soundToggle : nullptr)},
                         {"vibrationToggle", ToggleOrNull(screens != nullptr ? screens->settings.vibrationToggle : nullptr)}};
    state["paused"] = PauseReasons(runtime.GetClock());
    const arena::GameController* game = arena::GameController::Instante;
    // Without a GameController this is false, not null.
    state["debugMode"] = game != nullptr && game->DebugMode;
    const GameObject* counter = runtime.FindActive("fpsCounter");
    const auto* label = counter != nullptr ? counter->GetComponent<ui::Text>() : nullptr;
    state["fpsText"] = label != nullptr ? nlohmann::json(label->text) : nlohmann::json(nullptr);
    state["debugPanel"] = DescribeDebugPanel(runtime);
}

}  // namespace ember::app
