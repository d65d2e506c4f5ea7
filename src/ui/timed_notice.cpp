/*
 * Each activation starts a routine that waits `seconds` of game time, then deactivates the object.
 */
#include "ui/timed_notice.h"

#include "platform/runtime/game_object.h"

namespace ember::ui {

void TimedNotice::OnActivate() { StartRoutine(HideLater()); }

Routine TimedNotice::HideLater() {
    co_await WaitGameTime{seconds};
    Object().SetActive(false);
}

}  // namespace ember::ui
