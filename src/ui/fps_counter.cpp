/*
 * Writes the frame rate label from an endless routine, started once the label is taken and the
 * clock's target rate is set.
 */
#include "ui/fps_counter.h"

#include <fmt/format.h>

#include "arena/game_controller.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/random.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui_elements.h"

namespace ember::ui {

std::string FpsText(float timeScale, float frameSeconds) {
    // Any scale but 1 counts as a pause, slow motion included.
    if (timeScale != 1.0f) return "Pause";
    if (frameSeconds <= 0.0f) return {};
    // A frame of 0.0167 s gives 59.88, shown as 60.
    return fmt::format("FPS :{}", RoundHalfEven(1.0 / static_cast<double>(frameSeconds)));
}

void FpsCounter::OnStart() {
    label_ = Object().GetComponent<Text>();
    GetRuntime().GetClock().SetTargetFrameRate(arena::kTargetFrameRate);
    StartRoutine(Refresh());
}

Routine FpsCounter::Refresh() {
    for (;;) {
        co_await WaitGameTime{updateTime};
        const Clock& clock = GetRuntime().GetClock();
        std::string text = FpsText(clock.TimeScale(), clock.DeltaTime());
        // An empty text, from a frame of no length, leaves the previous words standing.
        if (label_ != nullptr && !text.empty()) label_->text = std::move(text);
    }
}

}  // namespace ember::ui
