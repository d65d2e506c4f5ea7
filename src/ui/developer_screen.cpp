/*
 * Shows or hides the debug panels as a group and passes the platform dropdown's choice to the
 * level controller.
 */
#include "ui/developer_screen.h"

#include "arena/level_controller.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/shown.h"
#include "platform/ui/ui_elements.h"

namespace ember::ui {

void DeveloperScreen::ShowPanels(bool isDebugMode) const {
    for (GameObject* panel : debugPanels) SetShown(panel, isDebugMode);
}

void DeveloperScreen::ChangePlatformState() const {
    if (platformStateDropdown != nullptr) {
        // The cast checks no range, so the dropdown's values must match those of
        // core::PlatformState.
        arena::LevelController::Instante->platformState = static_cast<core::PlatformState>(platformStateDropdown->Value());
    }
}

}  // namespace ember::ui
