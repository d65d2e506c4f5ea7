#pragma once
// Holds the game still while its window is in the background, as a phone app is paused when the
// player switches away: minimised, or without focus after it has had focus once. A window that
// never had focus (a virtual display, a window manager that gives none) runs on. Being away is one
// of the clock's pause reasons, so coming back leaves the game still while another holds (a
// settings panel left open) and otherwise runs it at the scale it had.
#include "platform/runtime/clock.h"

namespace ember {

inline constexpr float kBackgroundVolume = 0.2f;  // of full: music ducks rather than stops, as on a phone

class BackgroundPause {
public:
    explicit BackgroundPause(Clock& clock) : clock_(clock) {}

    void FocusGained();
    void FocusLost();
    void Minimised();
    void Restored();

    [[nodiscard]] bool IsPaused() const { return isPaused_; }
    /// What the sound's volumes are multiplied by: kBackgroundVolume while paused, else 1.
    [[nodiscard]] float Volume() const { return isPaused_ ? kBackgroundVolume : 1.0f; }

private:
    void Update();

    Clock& clock_;  // borrowed: the runtime owns it
    bool hasHadFocus_ = false;
    bool isFocused_ = false;
    bool isMinimised_ = false;
    bool isPaused_ = false;
};

}  // namespace ember
