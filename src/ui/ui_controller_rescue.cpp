// The chest panel and the resurrect offer as the screen controller forwards them (ui/chest_screen,
// ui/resurrect_screen); the payout itself is the game controller's.
#include "arena/game_controller.h"
#include "platform/camera/camera.h"
#include "platform/runtime/runtime.h"
#include "ui/ui_controller.h"

namespace ember::ui {
namespace {

constexpr int kCoinsPerChest = 10;

// Where `camera` shows `world`; the screen's corner in a scene without a camera.
glm::vec3 ScreenPointOf(const camera::Camera* camera, glm::vec3 world) {
    return camera != nullptr ? camera->WorldToScreenPoint(world) : glm::vec3(0.0f);
}

}  // namespace

// --- Chest payout ---------------------------------------------------------------------------------

void UIController::OpenChestPanel(std::int32_t moneyCount) {
    if (!chest.Open(moneyCount, {battleHud.inGamePanel, battleHud.gameJoystick})) CollectChestMoney(moneyCount);  // a scene without the panel still pays
}

void UIController::CollectChestMoney(std::int32_t moneyCount) { arena::GameController::Instante->ClaimChestMoney(moneyCount); }

void UIController::CloseChestPanel(bool isBattleGoingOn) { chest.Close(isBattleGoingOn, {battleHud.inGamePanel, battleHud.gameJoystick}); }

void UIController::DropChestCoins(glm::vec3 chestPosition, std::int32_t share) {
    StartRoutine(SpawnCoins(share, kCoinsPerChest, ScreenPointOf(camera::Camera::Main(GetRuntime()), chestPosition)));
}

// --- Resurrect offer ------------------------------------------------------------------------------

bool UIController::OfferResurrect() { return resurrect.Offer(battleHud.inGamePanel); }

void UIController::EndResurrectOffer() {
    resurrect.End();
    LoseScreen();
}

}  // namespace ember::ui
