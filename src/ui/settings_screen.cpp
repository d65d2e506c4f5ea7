/*
 * Swaps the settings panel with the screens under it and ties the two toggles to the stored
 * preferences. Open notes in inGameOpened and resultOpened which covered screens were showing, and
 * Close reads those flags to bring back just these, so it relies on the Open before it. Both use
 * the same pause reason, which pairs the hold on game time with its release.
 */
#include "ui/settings_screen.h"

#include <cstdint>

#include "core/audio_manager.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/shown.h"
#include "platform/ui/ui_elements.h"

namespace ember::ui {
namespace {

// A missing toggle counts as off, so a switch handler running without one stores 0.
std::int32_t OnOff(const Toggle* toggle) { return toggle != nullptr && toggle->IsOn() ? 1 : 0; }

}  // namespace

void SettingsScreen::ShowStoredSwitches(Runtime& runtime) const {
    prefs::Preferences& preferences = runtime.GetServices().preferences;
    // A key never stored reads as 0, so the switch shows off until a 1 has been saved.
    if (soundToggle != nullptr) soundToggle->SetIsOn(preferences.GetInt("sound", 0) == 1, false);
    if (vibrationToggle != nullptr) vibrationToggle->SetIsOn(preferences.GetInt("vibration", 0) == 1, false);
}

void SettingsScreen::Open(Runtime& runtime, GameObject* panel, Covered covered) {
    if (IsShownSelf(panel)) return;
    // Both flags are taken before the hiding below, after which they would read false and Close
    // would restore nothing.
    inGameOpened = IsShownSelf(covered.battleHud);
    resultOpened = IsShownSelf(covered.resultScreen);
    SetShown(covered.resultScreen, false);
    SetShown(covered.battleHud, false);
    runtime.GetClock().SetPaused(PauseReason::Menu, true);
    SetShown(panel, true);
}

void SettingsScreen::Close(Runtime& runtime, GameObject* panel, Covered covered) const {
    if (inGameOpened) SetShown(covered.battleHud, true);
    if (resultOpened) SetShown(covered.resultScreen, true);
    runtime.GetClock().SetPaused(PauseReason::Menu, false);
    SetShown(panel, false);
}

void SettingsScreen::SwitchSound(Runtime& runtime) const {
    runtime.GetServices().preferences.SetInt("sound", OnOff(soundToggle));
    if (core::AudioManager::Instante != nullptr) core::AudioManager::Instante->UpdateSettings();
}

void SettingsScreen::SwitchVibration(Runtime& runtime) const {
    runtime.GetServices().preferences.SetInt("vibration", OnOff(vibrationToggle));
}

}  // namespace ember::ui
