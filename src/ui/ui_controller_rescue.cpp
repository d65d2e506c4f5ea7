// The screen controller's chest panel and resurrect offer; the payout itself is the game controller's.
#include "arena/game_controller.h"
#include "platform/camera/camera.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/shown.h"
#include "ui/open_chest_panel.h"
#include "ui/resurrect_panel.h"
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
    SetShown(gameJoystick, false);
    SetShown(inGamePanel, false);
    SetShown(chestPanel, true);
    if (openChestPanel != nullptr) {
        openChestPanel->SetMoney(moneyCount);
    } else {
        CollectChestMoney(moneyCount);  // a scene without the panel still pays
    }
}

void UIController::CollectChestMoney(std::int32_t moneyCount) { core::GameController::Instante->ClaimChestMoney(moneyCount); }

void UIController::CloseChestPanel(bool isBattleGoingOn) {
    if (isBattleGoingOn) {
        SetShown(inGamePanel, true);
        SetShown(gameJoystick, true);
    }
    SetShown(chestPanel, false);
}

void UIController::DropChestCoins(glm::vec3 chestPosition, std::int32_t share) {
    StartRoutine(SpawnCoins(share, kCoinsPerChest, ScreenPointOf(camera::Camera::Main(GetRuntime()), chestPosition)));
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
