/*
 * Decides whether a lost battle goes to the resurrect panel or straight on to its result.
 */
#include "ui/resurrect_screen.h"

#include "arena/game_controller.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/shown.h"
#include "ui/resurrect_panel.h"

namespace ember::ui {

bool ResurrectScreen::Offer(GameObject* battleHud) {
    if (offerEnded_) {
        // End's mark refuses one call and is used up here, so a later defeat can bring the offer
        // again.
        offerEnded_ = false;
        return false;
    }
    if (resurrectPanel == nullptr || arena::GameController::Instante->isResurrected) return false;
    SetShown(battleHud, false);
    resurrectPanel->Object().SetActive(true);
    return true;
}

}  // namespace ember::ui
