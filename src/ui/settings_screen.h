#pragma once
// The settings screen: the panel over the battle HUD and the result screen with game time held
// still, and its two switches for sound and vibration. Owned by the screen controller, whose
// OpenSettings, CloseSettings and switch handlers forward here.
namespace ember {
class GameObject;
class Runtime;
}  // namespace ember

namespace ember::ui {

class Toggle;

class SettingsScreen {
public:
    // Set by the scene (the panel itself is the controller's `settingsPanel`, which the other
    // screens ask about).
    Toggle* soundToggle = nullptr;
    Toggle* vibrationToggle = nullptr;

    bool inGameOpened = false;  // the battle HUD showed when the settings opened
    bool resultOpened = false;  // the result screen showed when the settings opened

    /// The switches as the preferences hold them, set quietly (nothing stored or played).
    void ShowStoredSwitches(Runtime& runtime) const;
    /// The covered screens the panel goes over and comes back from.
    struct Covered {
        GameObject* battleHud = nullptr;
        GameObject* resultScreen = nullptr;
    };
    /// `panel` in place of the covered screens, and game time held still; nothing while the panel
    /// is open already (a second opening would forget what the first covered).
    void Open(Runtime& runtime, GameObject* panel, Covered covered);
    /// What the panel covered comes back, and time runs again unless another reason (the app in
    /// the background) still holds it.
    void Close(Runtime& runtime, GameObject* panel, Covered covered) const;
    /// Store "sound" / "vibration" (1 on, 0 off) as the switch shows; sound takes effect at once.
    void SwitchSound(Runtime& runtime) const;
    void SwitchVibration(Runtime& runtime) const;
};

}  // namespace ember::ui
