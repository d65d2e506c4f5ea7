/*
 * Each frame compares the label's target with the wallet's shown balance and passes the amount on
 * only when they differ.
 */
#include "ui/battle_balance.h"

#include "arena/game_controller.h"
#include "ui/money_label.h"

namespace ember::ui {

void BattleBalance::OnFrame() {
    const arena::GameController* game = arena::GameController::Instante;
    if (label == nullptr || game == nullptr) return;
    const std::int32_t shown = game->wallet.ShownBalance();
    if (label->Target() != shown) label->ShowAmount(shown);
}

}  // namespace ember::ui
