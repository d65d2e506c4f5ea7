/*
 * Places the joystick's base and knob every late frame, working in screen pixels and dividing by
 * the parent's scale at the end.
 */
#include "ui/joystick_view.h"

#include "platform/ui/joystick.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui_elements.h"

namespace ember::ui {

void JoystickView::OnLateFrame() {
    const GameObject* parent = base_.Object().Parent();
    const auto* parentRect = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
    const float scale = parentRect != nullptr ? parentRect->Resolve().scale.x : 1.0f;
    const glm::vec2 rest = kJoystickRestPoint * glm::vec2(GetRuntime().ScreenSize());
    const glm::vec2 centre = stick_.IsHeld() ? stick_.Centre() : rest;
    // The stick's axes are fractions of its radius: at radius 100, a horizontal 0.5 puts the knob
    // 50 pixels right of the centre.
    const glm::vec2 knob = centre + glm::vec2(stick_.Horizontal(), stick_.Vertical()) * stick_.radius;
    // Anchored at the parent's bottom-left corner, positions count from the same origin as the
    // pixels above.
    for (RectTransform* rect : {&base_, &knob_}) rect->desc.anchorMin = rect->desc.anchorMax = glm::vec2(0.0f);
    base_.desc.anchoredPosition = centre / scale;
    knob_.desc.anchoredPosition = knob / scale;
}

}  // namespace ember::ui
