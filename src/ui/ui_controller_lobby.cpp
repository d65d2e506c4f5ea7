// The lobby's operations of the screen controller.
#include "core/save_load_manager.h"
#include "merge/merge_grid.h"
#include "merge/tutorial_controller.h"
#include "ui/ui_controller.h"

namespace ember::ui {
namespace {

constexpr const char* kFirstDragonName = "DragonLVL1";
constexpr const char* kFirstMonsterName = "MonsterLVL1";
constexpr std::int32_t kTutorialBuyStep = 0;  // the tutorial step buying a dragon completes

}  // namespace

void UIController::BuyDragon() {
    if (auto* tutorial = merge::TutorialController::Instante; tutorial != nullptr && tutorial->GetCurrentStep() == kTutorialBuyStep) {
        tutorial->NextStep();
    }
    merge::MergeGrid::Instante->AddEntity(kFirstDragonName, merge::kFirstFreeCell, true);
    UpdateTopPanelInfo();
    core::SaveLoadManager::Instante->SaveData();
}

void UIController::BuyMonster() {
    merge::MergeGrid::Instante->AddEntity(kFirstMonsterName, merge::kFirstFreeCell, true);
    UpdateTopPanelInfo();
    core::SaveLoadManager::Instante->SaveData();
}

}  // namespace ember::ui
