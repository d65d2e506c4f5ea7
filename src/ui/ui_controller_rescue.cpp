// The screen controller's chest payout and resurrect offer.
#include "core/game_controller.h"
#include "core/level_controller.h"
#include "core/money.h"
#include "core/save_load_manager.h"
#include "platform/camera/camera.h"
#include "arena/player_zone.h"
#include "platform/nav/nav_agent.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/shown.h"
#include "ui/open_chest_panel.h"
#include "ui/resurrect_panel.h"
#include "ui/ui_controller.h"
#include "units/money_chest.h"

namespace ember::ui {
namespace {

constexpr int kCoinsPerChest = 10;

// Where `camera` shows `world`; the screen's corner in a scene without a camera.
glm::vec3 ScreenPointOf(const camera::Camera* camera, glm::vec3 world) {
    return camera != nullptr ? camera->WorldToScreenPoint(world) : glm::vec3(0.0f);
}

}  // namespace

// --- Chest payout ---------------------------------------------------------------------------------

Routine UIController::OpenChestPanel(std::int32_t moneyCount) {
    co_await WaitGameTime{kChestPanelDelaySeconds};
    SetShown(gameJoystick, false);
    SetShown(inGamePanel, false);
    SetShown(chestPanel, true);
    if (openChestPanel != nullptr) {
        openChestPanel->SetMoney(moneyCount);
    } else {
        StartRoutine(GetChestMoney(moneyCount));  // a scene without the panel still pays
    }
}

void UIController::CollectChestMoney(std::int32_t moneyCount) { StartRoutine(GetChestMoney(moneyCount)); }

Routine UIController::GetChestMoney(std::int32_t moneyCount) {
    core::GameController& game = *core::GameController::Instante;
    core::LevelController& levels = *core::LevelController::Instante;
    arena::PlayerZone& player = *game.playerZone;
    game.isFighting = false;
    player.isFighting = false;
    // Decided now, not after the pause: a battle that goes on may be won meanwhile by its own
    // last fight, and that fight runs the win sequence itself.
    const bool holdsTheEnd = !levels.HaveBotsInLevel();
    if (!holdsTheEnd) {
        SetShown(inGamePanel, true);
        SetShown(gameJoystick, true);
        game.gameResult = false;
        for (units::Entity* unit : player.allEntity) {
            if (unit != nullptr && unit->agent != nullptr && unit->agent->IsActiveAndEnabled() && unit->agent->IsOnNavMesh()) {
                unit->agent->SetStopped(false);
            }
        }
    }
    SetShown(chestPanel, false);
    levels.EnableAllAgentInBots();
    game.collectMoneyCount = core::AddMoney(game.collectMoneyCount, moneyCount);
    game.CollectMoney(moneyCount);

    const bool isPaid = !game.openedChests.empty();
    const std::int32_t perChest = isPaid ? moneyCount / static_cast<std::int32_t>(game.openedChests.size()) : 0;
    prefs::Preferences& preferences = GetRuntime().GetServices().preferences;
    const camera::Camera* camera = camera::Camera::Main(GetRuntime());
    for (units::MoneyChest* chest : game.openedChests) {
        chest->DisableMoneyChest();
        // The shown balance counts up as these coins land; what the integer shares leave over is
        // in the balance already and shows when the label is next set from it.
        StartRoutine(SpawnCoins(perChest, kCoinsPerChest, ScreenPointOf(camera, chest->Object().GetTransform().Position())));
        if (!chest->positionNameOnLevel.empty()) preferences.SetInt(chest->positionNameOnLevel, 1);
    }
    game.openedChests.clear();
    levels.EnableAllAgentInBots();
    UpdateTopPanelInfo();

    co_await WaitGameTime{kChestPaidWinDelaySeconds};
    if (isPaid && holdsTheEnd && !levels.HaveBotsInLevel()) StartRoutine(game.WinBattle());
    core::SaveLoadManager::Instante->SaveData();
}

// --- Resurrect offer ------------------------------------------------------------------------------

bool UIController::OfferResurrect() {
    if (resurrectOfferEnded_) {
        resurrectOfferEnded_ = false;
        return false;
    }
    if (resurrectPanel == nullptr || core::GameController::Instante->isResurrected) return false;
    SetShown(inGamePanel, false);
    resurrectPanel->Object().SetActive(true);
    return true;
}

void UIController::EndResurrectOffer() {
    resurrectOfferEnded_ = true;
    LoseScreen();
}

}  // namespace ember::ui
