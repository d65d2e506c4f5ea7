/*
 * Turns the frame's queued pointer input into gestures, then passes typed text to the focused
 * field. A press picks its receiver once, either a control or a world object, and the rest of the
 * gesture stays with it. Controls hear nothing until the release, while a world object gets press,
 * drag and release events through its behaviours. Every event goes through MakeEvent, which moves
 * the point the next delta is measured from.
 */
#include "platform/ui/pointer_router.h"

#include "platform/camera/camera.h"
#include "platform/input/input_queue.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision_system.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_hit_test.h"

namespace ember::ui {

void PointerRouter::OnInputPhase(Runtime& runtime) {
    InputQueue& queue = runtime.GetServices().input;
    bool releasedThisFrame = false;
    for (const PointerInput& input : queue.Take()) {
        position_ = input.position;
        hasPosition_ = true;
        switch (input.phase) {
            case PointerPhase::Press: Press(runtime, input.position); break;
            // Moves only update the position; moves at x 104 and 110 after an event at 100 become
            // one drag with delta 10.
            case PointerPhase::Move: break;
            case PointerPhase::Release:
                Release(runtime, input.position);
                releasedThisFrame = true;
                break;
        }
    }
    // A held press drags every frame, whether or not the pointer moved.
    if (down_ && !releasedThisFrame) {
        const PointerEvent event = MakeEvent(position_);
        TellPressedObject([&](Behaviour& behaviour) { behaviour.OnPointerDrag(event); });
    }
    TypeIntoFocusedField(runtime, queue.TakeText());
}

// After the pointer: a click this frame may have just focused the field the text is for.
void PointerRouter::TypeIntoFocusedField(Runtime& runtime, const std::vector<TextInput>& typed) {
    for (const TextInput& input : typed) {
        // Looked up again for each input because Submit takes the focus away; whatever follows in
        // the batch then has no field unless a listener focused one.
        InputField* field = FocusedInputField(runtime);
        if (field == nullptr) return;
        switch (input.phase) {
            case TextPhase::Typed: field->Type(input.text); break;
            case TextPhase::DeleteBack: field->Backspace(); break;
            case TextPhase::Submit: field->Submit(field->text); break;
        }
    }
}

bool PointerRouter::IsPointerOverUi(Runtime& runtime) const {
    return hasPosition_ && IsPointOverUi(runtime, position_);
}

void PointerRouter::Press(Runtime& runtime, glm::vec2 at) {
    if (down_) Release(runtime, at);  // a second press without a release ends the first gesture
    down_ = true;
    pressPosition_ = lastEventPosition_ = at;
    if (IsPointOverUi(runtime, at)) {
        // May be null over a plain graphic; the press is still used up and never reaches the world
        // behind it.
        pressedControl_ = SelectableAt(runtime, at);
        return;
    }
    camera::Camera* camera = camera::Camera::Main(runtime);
    if (camera == nullptr) return;
    const auto hit = runtime.GetServices().collision.RayCast(camera->ScreenPointToRay(at));
    if (!hit) return;
    pressedObject_ = &hit->collider->Object();
    const PointerEvent event = MakeEvent(at);
    TellPressedObject([&](Behaviour& behaviour) { behaviour.OnPointerPress(event); });
}

void PointerRouter::Release(Runtime& runtime, glm::vec2 at) {
    if (!down_) return;
    down_ = false;
    if (pressedControl_ != nullptr) {
        Selectable* control = pressedControl_;
        pressedControl_ = nullptr;
        // Tested at release, not at press: sliding off and back still clicks, while a control
        // disabled or hidden meanwhile does not.
        if (control->IsActiveAndEnabled() && control->interactable && SelectableAt(runtime, at) == control) {
            // For a control that is no input field the cast gives null, which blurs every field.
            // This must precede Click, which sets the new focus.
            BlurInputFields(runtime, dynamic_cast<const InputField*>(control));  // one field takes typing at a time
            if (clickListener_) clickListener_(*control);
            control->Click();
        }
    }
    if (pressedObject_ != nullptr) {
        const PointerEvent event = MakeEvent(at);
        TellPressedObject([&](Behaviour& behaviour) { behaviour.OnPointerRelease(event); });
        // Cleared after the handlers have run, so PressedObject() still answers inside
        // OnPointerRelease, although IsDown() is already false there.
        pressedObject_ = nullptr;
    }
}

// Call once per event sent, since each call resets the delta: press at 100, drag at 110 and
// release at 115 give deltas 10 and 5.
PointerEvent PointerRouter::MakeEvent(glm::vec2 at) {
    PointerEvent event{.position = at, .pressPosition = pressPosition_, .delta = at - lastEventPosition_};
    lastEventPosition_ = at;
    return event;
}

template <typename Handler>
void PointerRouter::TellPressedObject(Handler handler) {
    if (pressedObject_ == nullptr) return;
    // The handlers of an object that was switched off meanwhile are not called; it may come back.
    for (const auto& component : pressedObject_->Components()) {
        auto* behaviour = dynamic_cast<Behaviour*>(component.get());
        if (behaviour != nullptr && behaviour->IsActiveAndEnabled()) handler(*behaviour);
    }
}

}  // namespace ember::ui
