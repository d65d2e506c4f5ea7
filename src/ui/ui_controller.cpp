#include "ui/ui_controller.h"

#include <algorithm>

#include "arena/entity_zone.h"
#include "arena/entity_zone_target_indicator.h"
#include "arena/player_zone.h"
#include "core/game_controller.h"
#include "core/level_controller.h"
#include "core/money.h"
#include "core/object_pooling.h"
#include "core/save_load_manager.h"
#include "merge/merge_grid.h"
#include "merge/tutorial_controller.h"
#include "platform/camera/camera.h"
#include "platform/nav/nav_agent.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "units/money_chest.h"

namespace ember::ui {
namespace {

void SetShown(GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

bool HoldsMoneyChest(const arena::EntityZone& zone) {
    return std::any_of(zone.allEntity.begin(), zone.allEntity.end(), [](const units::Entity* unit) {
        return unit != nullptr && unit->entityType == units::EntityType::MoneyChest;
    });
}

}  // namespace

// --- The fight button ---------------------------------------------------------------------------

void UIController::StartBattle() {
    const merge::MergeGrid& grid = *merge::MergeGrid::Instante;
    if (grid.isMerging || grid.isDrag) return;  // refused, not remembered
    if (auto* tutorial = merge::TutorialController::Instante; tutorial != nullptr && tutorial->currentStep == kTutorialFightStep) {
        tutorial->NextStep();
    }
    showResultInterstitial = true;
    SetShown(inGamePanel, true);
    core::GameController::Instante->StartBattle();
    SetShown(lobbyPanel, false);
}

arena::EntityZoneTargetIndicator* UIController::AddTargetIndicator(arena::EntityZone& target, bool playerIndicator) {
    const bool isChestIndicator = !playerIndicator && HoldsMoneyChest(target);
    GameObject* object =
        core::ObjectPooling::Instante->GetObject(playerIndicator ? kPlayerIndicatorName : kEnemyIndicatorName, true);
    if (object == nullptr) return nullptr;
    if (inGamePanel != nullptr) object->GetTransform().SetParent(&inGamePanel->GetTransform(), false);
    auto* indicator = object->GetComponent<arena::EntityZoneTargetIndicator>();
    if (indicator == nullptr) return nullptr;
    indicator->InitialiseTargetIndicator(&target, camera::Camera::Main(GetRuntime()), OverlayCanvas, isChestIndicator);
    return indicator;
}

// --- Results ------------------------------------------------------------------------------------

void UIController::WinScreen() { ShowResult(true); }

void UIController::LoseScreen() { ShowResult(false); }

void UIController::ShowResult(bool isWin) {
    SetShown(inGamePanel, false);
    SetShown(resultWinTitle, isWin);
    SetShown(resultLoseTitle, !isWin);
    SetShown(wheelNextLevelBtn, isWin);
    SetShown(wheelReplayBtn, !isWin);
    SetShown(resultScreenPanel, true);
}

void UIController::NextLevelFromResult() { LeaveResult(true); }

void UIController::ReplayFromResult() { LeaveResult(false); }

void UIController::LeaveResult(bool isWin) {
    SetShown(resultScreenPanel, false);
    core::GameController& game = *core::GameController::Instante;
    game.gameResult = false;
    game.LoadMergeGrid();
    core::LevelController::Instante->RemoveAllBots();
    if (isWin) core::LevelController::Instante->NextLevel();
    SetShown(lobbyPanel, true);
}

// --- Chest payout ---------------------------------------------------------------------------------

Routine UIController::OpenChestPanel(std::int32_t moneyCount) {
    co_await WaitGameTime{kChestPanelDelaySeconds};
    SetShown(gameJoystick, false);
    SetShown(inGamePanel, false);
    // STAND-IN: the chest panel would offer the plain and the tripled amount; the plain one is paid.
    StartRoutine(GetChestMoney(moneyCount));
}

Routine UIController::GetChestMoney(std::int32_t moneyCount) {
    core::GameController& game = *core::GameController::Instante;
    core::LevelController& levels = *core::LevelController::Instante;
    arena::PlayerZone& player = *game.playerZone;
    game.isFighting = false;
    player.isFighting = false;
    if (levels.HaveBotsInLevel()) {
        SetShown(inGamePanel, true);
        SetShown(gameJoystick, true);
        game.gameResult = false;
        for (units::Entity* unit : player.allEntity) {
            if (unit != nullptr && unit->agent != nullptr && unit->agent->IsActiveAndEnabled() && unit->agent->IsOnNavMesh()) {
                unit->agent->SetStopped(false);
            }
        }
    }
    levels.EnableAllAgentInBots();
    game.collectMoneyCount = core::AddMoney(game.collectMoneyCount, moneyCount);
    game.CollectMoney(moneyCount);

    const bool isPaid = !game.openedChests.empty();
    const std::int32_t perChest = isPaid ? moneyCount / static_cast<std::int32_t>(game.openedChests.size()) : 0;
    prefs::Preferences& preferences = GetRuntime().GetServices().preferences;
    for (units::MoneyChest* chest : game.openedChests) {
        chest->DisableMoneyChest();
        // STAND-IN: the coin shower from the chest to the label; its money lands at once.
        game.moneyVisible = core::AddMoney(game.moneyVisible, perChest);
        if (!chest->positionNameOnLevel.empty()) preferences.SetInt(chest->positionNameOnLevel, 1);
    }
    game.openedChests.clear();
    levels.EnableAllAgentInBots();
    UpdateTopPanelInfo();

    co_await WaitGameTime{kChestPaidWinDelaySeconds};
    if (isPaid && !levels.HaveBotsInLevel()) StartRoutine(game.WinBattle());
    core::SaveLoadManager::Instante->SaveData();
}

// --- Stand-ins ------------------------------------------------------------------------------------

void UIController::ShowCardInfo(const std::string& _name, bool isNewCard) {
    cardInfoRequests_.push_back({_name, isNewCard});
}

}  // namespace ember::ui
