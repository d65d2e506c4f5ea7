/*
 * Advances the state machine by the frame's delta time and turns each event, while that step is
 * still running, into a call on one of the object's behaviours.
 */
#include "platform/anim/animation_controller.h"

#include "platform/log/log.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"

namespace ember::anim {

void AnimationController::OnFrame() {
    animator_.Advance(GetRuntime().GetClock().DeltaTime(),
                      [this](std::string_view operation) { Dispatch(operation); });
}

void AnimationController::Dispatch(std::string_view operation) {
    // The first behaviour of the object that names the operation receives the event.
    for (const auto& component : Object().Components()) {
        auto* behaviour = dynamic_cast<Behaviour*>(component.get());
        if (behaviour != nullptr && behaviour->HasOperation(operation)) {
            behaviour->CallOperation(operation);
            // Leaving at once means the component list is not walked any further after the
            // operation has run.
            return;
        }
    }
    log::Linef("Animation event {} on {} reaches no operation", operation, Object().Name());
}

}  // namespace ember::anim
