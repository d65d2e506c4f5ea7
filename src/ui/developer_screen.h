#pragma once
// The developer's screens: the panels shown from the start in developer mode only, and the choice
// of how the arena platform changes at battle start. Owned by the screen controller, which shows
// them as it starts and whose ChangePlatformState forwards here. (The developer panel's own
// operations are ui/debug_panel.)
#include <vector>

namespace ember {
class GameObject;
}  // namespace ember

namespace ember::ui {

class Dropdown;

class DeveloperScreen {
public:
    // Set by the scene; any may be missing in a partial scene.
    std::vector<GameObject*> debugPanels;  // shown from the start in developer mode only
    Dropdown* platformStateDropdown = nullptr;

    /// The panels shown in developer mode and hidden otherwise.
    void ShowPanels(bool isDebugMode) const;
    /// The dropdown's choice into the level controller's `platformState`.
    void ChangePlatformState() const;
};

}  // namespace ember::ui
