// The settings as the screen controller forwards them (ui/settings_screen), and what the
// controller sets up when it starts.
#include "arena/game_controller.h"
#include "merge/merge_grid.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "ui/ui_controller.h"

namespace ember::ui {

void UIController::OnStart() {
    settings.ShowStoredSwitches(GetRuntime());
    const bool isDebugMode = arena::GameController::Instante != nullptr && arena::GameController::Instante->DebugMode;
    developer.ShowPanels(isDebugMode);
}

void UIController::OpenSettings() {
    const merge::MergeGrid& grid = *merge::MergeGrid::Instante;
    if (grid.IsBusy()) return;
    settings.Open(GetRuntime(), settingsPanel, {battleHud.inGamePanel, result.resultScreenPanel});
}

void UIController::CloseSettings() { settings.Close(GetRuntime(), settingsPanel, {battleHud.inGamePanel, result.resultScreenPanel}); }

void UIController::OnSwitchSound() { settings.SwitchSound(GetRuntime()); }

void UIController::OnSwitchVibration() { settings.SwitchVibration(GetRuntime()); }

}  // namespace ember::ui
