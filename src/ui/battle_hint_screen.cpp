/*
 * Counts idle time in physics steps inside a routine and switches the tutorial hand on or off from
 * that count, while Hide only switches the hand off and leaves the count alone.
 */
#include "ui/battle_hint_screen.h"

#include "arena/game_controller.h"
#include "arena/player_zone.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/shown.h"
#include "platform/ui/joystick.h"

namespace ember::ui {

Routine BattleHintScreen::Run(Runtime& runtime, Watched watched) {
    float idleSeconds = 0.0f;
    const Joystick* stick = nullptr;  // kept once found: a hidden stick holds no axes
    // Tested again after each wait, since the controller may be gone by the next step; its null
    // test has to stay ahead of the IsArenaFrozen call. Leaving the loop does not itself hide the
    // hand.
    while (IsShownInHierarchy(watched.battleHud) && arena::GameController::Instante != nullptr &&
           !arena::GameController::Instante->IsArenaFrozen()) {
        idleSeconds += kPhysicsStep;
        if (stick == nullptr) stick = FindJoystick(runtime);
        const bool isSteering = stick != nullptr && (stick->Horizontal() != 0.0f || stick->Vertical() != 0.0f);
        const arena::PlayerZone* zone = arena::GameController::Instante->playerZone;
        const bool isFighting = zone != nullptr && zone->isFighting;
        if (isSteering || isFighting || IsShownInHierarchy(watched.settingsPanel)) {
            idleSeconds = 0.0f;
            if (IsShownInHierarchy(tutorialHand)) tutorialHand->SetActive(false);
        }
        if (idleSeconds >= timeToShowTutorial && tutorialHand != nullptr) tutorialHand->SetActive(true);
        co_await NextPhysicsStep{};
    }
}

void BattleHintScreen::Hide() { SetShown(tutorialHand, false); }

}  // namespace ember::ui
