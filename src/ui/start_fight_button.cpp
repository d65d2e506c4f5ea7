/*
 * Compares the wallet with the price of a unit on each physics step and hands the matching trigger
 * to the button's animator.
 */
#include "ui/start_fight_button.h"

#include "arena/game_controller.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/ui_state_animator.h"
#include "ui/buy_entity_button.h"

namespace ember::ui {

void StartFightButton::OnPhysicsStep() {
    const auto* game = arena::GameController::Instante;
    if (game == nullptr) return;
    // A balance equal to the price still pays for a unit, so the button stays idle.
    trigger_ = game->wallet.Balance() < kEntityPrice ? kFightBlinkTrigger : kFightIdleTrigger;
    if (auto* animation = Object().GetComponent<UiStateAnimator>(); animation != nullptr) animation->SetState(trigger_);
}

}  // namespace ember::ui
