/*
 * Each window event records its flag, then Update derives the away state from all the flags and
 * tells the clock only when it changes.
 */
#include "platform/runtime/background_pause.h"

namespace ember {

void BackgroundPause::FocusGained() {
    hasHadFocus_ = true;
    isFocused_ = true;
    Update();
}

void BackgroundPause::FocusLost() {
    isFocused_ = false;
    Update();
}

void BackgroundPause::Minimised() {
    isMinimised_ = true;
    Update();
}

void BackgroundPause::Restored() {
    isMinimised_ = false;
    Update();
}

void BackgroundPause::Update() {
    // Minimising counts even before the first focus; a restored window stays away if it had focus
    // and has not regained it.
    const bool isAway = isMinimised_ || (hasHadFocus_ && !isFocused_);
    if (isAway == isPaused_) return;  // repeated events (two focus losses) change nothing
    isPaused_ = isAway;
    clock_.SetPaused(PauseReason::Background, isPaused_);
}

}  // namespace ember
