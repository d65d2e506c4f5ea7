// The settings panel and its two switches, and what the controller sets up when it starts.
#include "core/game_controller.h"
#include "merge/merge_grid.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/shown.h"
#include "platform/ui/ui_elements.h"
#include "ui/audio_manager.h"
#include "ui/ui_controller.h"

namespace ember::ui {
namespace {

std::int32_t OnOff(const Toggle* toggle) { return toggle != nullptr && toggle->IsOn() ? 1 : 0; }

}  // namespace

void UIController::OnStart() {
    prefs::Preferences& preferences = GetRuntime().GetServices().preferences;
    // Quietly: the stored value is what the switches show, nothing to store or play again.
    if (soundToggle != nullptr) soundToggle->SetIsOn(preferences.GetInt("sound", 0) == 1, false);
    if (vibrationToggle != nullptr) vibrationToggle->SetIsOn(preferences.GetInt("vibration", 0) == 1, false);
    const bool isDebugMode = core::GameController::Instante != nullptr && core::GameController::Instante->DebugMode;
    for (GameObject* panel : debugPanels) SetShown(panel, isDebugMode);
}

void UIController::OpenSettings() {
    const merge::MergeGrid& grid = *merge::MergeGrid::Instante;
    if (grid.IsBusy()) return;
    // Opened twice, the second opening would find the battle HUD hidden by the first and never
    // bring it back.
    if (IsShownSelf(settingsPanel)) return;
    inGameOpened = IsShownSelf(inGamePanel);
    resultOpened = IsShownSelf(resultScreenPanel);
    SetShown(resultScreenPanel, false);
    SetShown(inGamePanel, false);
    GetRuntime().GetClock().SetPaused(PauseReason::Menu, true);
    SetShown(settingsPanel, true);
}

void UIController::CloseSettings() {
    if (inGameOpened) SetShown(inGamePanel, true);
    if (resultOpened) SetShown(resultScreenPanel, true);
    GetRuntime().GetClock().SetPaused(PauseReason::Menu, false);
    SetShown(settingsPanel, false);
}

void UIController::OnSwitchSound() {
    GetRuntime().GetServices().preferences.SetInt("sound", OnOff(soundToggle));
    if (AudioManager::Instante != nullptr) AudioManager::Instante->UpdateSettings();
}

void UIController::OnSwitchVibration() {
    GetRuntime().GetServices().preferences.SetInt("vibration", OnOff(vibrationToggle));
}

}  // namespace ember::ui
