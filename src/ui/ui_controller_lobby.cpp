// The lobby as the screen controller forwards it (ui/lobby_screen): the top panel and the panels
// over the board; the purchases are the board's (merge::UnitShop).
#include "merge/merge_grid.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "ui/ui_controller.h"

namespace ember::ui {
namespace {

bool IsBoardBusy() {
    const merge::MergeGrid* grid = merge::MergeGrid::Instante;
    return grid != nullptr && grid->IsBusy();
}

}  // namespace

void UIController::BuyDragon() { merge::MergeGrid::Instante->shop.PlaceUnit(core::EntityType::Dragon); }

void UIController::BuyMonster() { merge::MergeGrid::Instante->shop.PlaceUnit(core::EntityType::Monster); }

std::int64_t UIController::UnitsBoughtCount() const {
    const merge::MergeGrid* grid = merge::MergeGrid::Instante;
    return grid != nullptr ? grid->shop.UnitsBoughtCount() : 0;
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
