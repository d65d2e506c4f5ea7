/*
 * Switches a button's image on or off by level, at each activation and once more shortly after the
 * start.
 */
#include "ui/level_button_unlock.h"

#include "arena/level_controller.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/ui_elements.h"

namespace ember::ui {

void LevelButtonUnlock::OnStart() {
    _img = Object().GetComponent<Image>();
    StartRoutine(UpdateStateLater());
}

Routine LevelButtonUnlock::UpdateStateLater() {
    co_await WaitGameTime{kUnlockFirstCheckSeconds};
    UpdateState();
}

void LevelButtonUnlock::UpdateState() {
    const auto* levels = arena::LevelController::Instante;
    // An activation before OnStart finds no image yet; the delayed check makes up for it.
    if (levels == nullptr || _img == nullptr) return;
    _img->SetEnabled(levels->currentLevel >= minNeedLevel);
}

}  // namespace ember::ui
