// The battle hint of the screen controller: a hand that shows the idle player how to steer.
#include "arena/player_zone.h"
#include "arena/game_controller.h"
#include "platform/ui/joystick.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/shown.h"
#include "ui/ui_controller.h"

namespace ember::ui {

Routine UIController::TutorialHand() {
    float idleSeconds = 0.0f;
    const Joystick* stick = nullptr;  // kept once found: a hidden stick holds no axes
    while (IsShownInHierarchy(inGamePanel) && core::GameController::Instante != nullptr && !core::GameController::Instante->IsArenaFrozen()) {
        idleSeconds += kPhysicsStep;
        if (stick == nullptr) stick = FindJoystick(GetRuntime());
        const bool isSteering = stick != nullptr && (stick->Horizontal() != 0.0f || stick->Vertical() != 0.0f);
        const arena::PlayerZone* zone = core::GameController::Instante->playerZone;
        const bool isFighting = zone != nullptr && zone->isFighting;
        if (isSteering || isFighting || IsShownInHierarchy(settingsPanel)) {
            idleSeconds = 0.0f;
            if (IsShownInHierarchy(tutorialHand)) tutorialHand->SetActive(false);
        }
        if (idleSeconds >= timeToShowTutorial && tutorialHand != nullptr) tutorialHand->SetActive(true);
        co_await NextPhysicsStep{};
    }
}

}  // namespace ember::ui
