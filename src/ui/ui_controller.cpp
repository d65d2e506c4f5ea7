/*
 * Passes the fight button's press and the battle's moments on to the parts that do the work:
 * battleHud, result, collection, battleHint and coinShower. Several of these are handed the
 * runtime with the call, which is why thin forwarders stand here. The joystick follows the
 * fighting: shown when a battle begins or the army comes back, hidden in the lobby and once a
 * result is announced.
 */
#include "ui/ui_controller.h"

#include "arena/player_zone.h"
#include "arena/game_controller.h"
#include "arena/level_controller.h"
#include "core/money.h"
#include "core/save_load_manager.h"
#include "merge/merge_grid.h"
#include "merge/tutorial_controller.h"
#include "platform/nav/nav_agent.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/shown.h"
#include "platform/ui/ui_elements.h"
#include "ui/card_info_panel.h"

namespace ember::ui {
// --- The fight button ---------------------------------------------------------------------------

void UIController::StartBattle() {
    const merge::MergeGrid& grid = *merge::MergeGrid::Instante;
    // Tested before anything else, so a refused press leaves the tutorial step, the panels and the
    // battle as they were.
    if (grid.IsBusy()) return;  // refused, not remembered
    // The press advances the tutorial only from its fight step; at another step the battle starts
    // and the tutorial stays where it is.
    if (auto* tutorial = merge::TutorialController::Instante; tutorial != nullptr && tutorial->currentStep == kTutorialFightStep) {
        tutorial->NextStep();
    }
    result.showResultInterstitial = true;
    collection.StopFlyingCard();
    SetShown(battleHud.inGamePanel, true);
    arena::GameController::Instante->StartBattle();
    SetShown(lobbyPanel, false);
    battleHint.Hide();
    StartRoutine(TutorialHand());
}

Routine UIController::TutorialHand() { return battleHint.Run(GetRuntime(), {battleHud.inGamePanel, settingsPanel}); }

bool UIController::IsPanelOverBoard() const {
    // The card panel may be unset; its object is then passed on as null instead of being reached
    // through a null pointer.
    const GameObject* cardInfo = collection.cardInfoPanel != nullptr ? &collection.cardInfoPanel->Object() : nullptr;
    return IsShownInHierarchy(settingsPanel) || IsShownInHierarchy(gameModesPanel) || IsShownInHierarchy(collectionPanel) ||
           IsShownInHierarchy(cardInfo);
}

arena::EntityZoneTargetIndicator* UIController::AddTargetIndicator(arena::EntityZone& target, bool playerIndicator) {
    return battleHud.AddTargetIndicator(GetRuntime(), target, playerIndicator);
}

// --- The battle's moments, as the game controller announces them -----------------------------

void UIController::ShowLobby() { SetShown(battleHud.gameJoystick, false); }

void UIController::ShowBattle() { SetShown(battleHud.gameJoystick, true); }

// Brings back what the defeat took away: ShowResult hid the joystick, and the resurrect offer
// hides the battle HUD it stands in for.
void UIController::ShowResurrectedArmy() {
    SetShown(battleHud.gameJoystick, true);
    SetShown(battleHud.inGamePanel, true);
}

void UIController::ShowResult(bool isWin) {
    if (isWin) {
        WinScreen();
    } else {
        LoseScreen();
    }
    SetShown(battleHud.gameJoystick, false);
}

void UIController::OnFrame() { result.OnFrame(); }

Routine UIController::SpawnCoins(std::int32_t money, std::int32_t coinCount, glm::vec3 pos) {
    return coinShower.SpawnCoins(GetRuntime(), money, coinCount, pos);
}

void UIController::DropCoin(glm::vec3 start, std::int32_t share) { coinShower.DropCoin(GetRuntime(), start, share); }

}  // namespace ember::ui
