#pragma once
// The chest panel: it takes the battle HUD's place a moment after a won fight that broke chests,
// offers their money, and goes when the claim is paid. Owned by the screen controller, whose
// OpenChestPanel and CloseChestPanel forward here; the payout is the game controller's.
#include <cstdint>

namespace ember {
class GameObject;
}  // namespace ember

namespace ember::ui {

class OpenChestPanel;

class ChestScreen {
public:
    // Set by the scene; either may be missing in a partial scene.
    OpenChestPanel* openChestPanel = nullptr;  // on chestPanel
    GameObject* chestPanel = nullptr;          // the chest panel's object

    /// The battle HUD the panel goes over and comes back from.
    struct BattleHud {
        GameObject* panel = nullptr;
        GameObject* joystick = nullptr;
    };
    /// The panel in place of the battle HUD, offering `moneyCount`; false when the scene has no
    /// panel to offer it on (the caller pays at once).
    bool Open(std::int32_t moneyCount, BattleHud hud);
    /// The panel goes, and the battle HUD comes back when the battle goes on.
    void Close(bool isBattleGoingOn, BattleHud hud);
};

}  // namespace ember::ui
