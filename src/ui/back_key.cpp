#include "ui/back_key.h"

#include "platform/input/input_queue.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"

namespace ember::ui {

void BackKey::OnFrame() {
    InputQueue& input = GetRuntime().GetServices().input;
    if (!input.IsBackRequested()) return;
    for (const Panel& panel : panels) {
        if (panel.object == nullptr || !panel.object->ActiveInHierarchy()) continue;
        // Claimed only when it closes something, and then by one panel: one press, one panel.
        if (input.ClaimBack() && panel.close) panel.close();
        return;
    }
}

}  // namespace ember::ui
