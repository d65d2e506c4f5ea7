// The lobby as the screen controller forwards it (ui/lobby_screen): the buy buttons' purchases, the
// top panel, and the panels over the board.
#include "core/save_load_manager.h"
#include "merge/merge_grid.h"
#include "merge/tutorial_controller.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "ui/ui_controller.h"

namespace ember::ui {
namespace {

constexpr std::int32_t kTutorialBuyStep = 0;  // the tutorial step buying a dragon completes

bool IsBoardBusy() {
    const merge::MergeGrid* grid = merge::MergeGrid::Instante;
    return grid != nullptr && grid->IsBusy();
}

}  // namespace

void UIController::BuyDragon() {
    if (auto* tutorial = merge::TutorialController::Instante; tutorial != nullptr && tutorial->GetCurrentStep() == kTutorialBuyStep) {
        tutorial->NextStep();
    }
    lobby.PlaceBoughtUnit(core::kFirstDragonName);
    UpdateTopPanelInfo();
    core::SaveLoadManager::Instante->SaveData();
}

void UIController::BuyMonster() {
    lobby.PlaceBoughtUnit(core::kFirstMonsterName);
    UpdateTopPanelInfo();
    core::SaveLoadManager::Instante->SaveData();
}

void UIController::UpdateTopPanelInfo() { lobby.UpdateTopPanel(GetRuntime()); }

void UIController::OpenGameModes() {
    if (IsBoardBusy() || gameModesPanel == nullptr) return;
    gameModesPanel->SetActive(true);
}

void UIController::OpenEntityCollection() {
    if (IsBoardBusy() || collectionPanel == nullptr) return;
    collectionPanel->SetActive(true);
}

void UIController::ShowTopLevelInfo() { lobby.ShowTopLevelInfo(); }

void UIController::ChangePlatformState() { developer.ChangePlatformState(); }

}  // namespace ember::ui
