/*
 * Swaps the battle HUD for the chest panel and back, handing the money on offer to the panel.
 */
#include "ui/chest_screen.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/shown.h"
#include "ui/open_chest_panel.h"

namespace ember::ui {

bool ChestScreen::Open(std::int32_t moneyCount, BattleHud hud) {
    SetShown(hud.joystick, false);
    SetShown(hud.panel, false);
    SetShown(chestPanel, true);
    // By now the HUD is hidden and chestPanel shown, so even after false it takes Close to undo
    // the swap.
    if (openChestPanel == nullptr) return false;
    openChestPanel->SetMoney(moneyCount);
    return true;
}

void ChestScreen::Close(bool isBattleGoingOn, BattleHud hud) {
    if (isBattleGoingOn) {
        SetShown(hud.panel, true);
        SetShown(hud.joystick, true);
    }
    SetShown(chestPanel, false);
}

}  // namespace ember::ui
