#pragma once
// Routes the pointer at the start of each frame. A press over the UI goes to the control under it
// (a click when it is released over the same control); a press elsewhere casts a ray from the main
// camera and goes to the behaviours of the object whose collider it hits. That object then gets
// OnPointerDrag every frame while the pointer stays down and OnPointerRelease when it lifts, even
// if its collider was switched off meanwhile. Mouse and touch arrive here alike.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/pointer_event.h"
#include "platform/runtime/frame_system.h"

namespace ember {
class GameObject;
struct PointerEvent;
}  // namespace ember

namespace ember::ui {

class Selectable;

class PointerRouter : public FrameSystem {
public:
    void OnInputPhase(Runtime& runtime) override;

    /// Whether the pointer (while down, or where it last was) is over a UI element.
    [[nodiscard]] bool IsPointerOverUi(Runtime& runtime) const;
    [[nodiscard]] bool IsDown() const { return down_; }
    [[nodiscard]] glm::vec2 Position() const { return position_; }
    [[nodiscard]] glm::vec2 PressPosition() const { return pressPosition_; }
    [[nodiscard]] GameObject* PressedObject() const { return pressedObject_; }
    /// Heard on every click of a control through the pointer, before the control reacts (the
    /// game's click sound); none: clicks are only the controls' business.
    void SetClickListener(std::function<void(Selectable&)> listener) { clickListener_ = std::move(listener); }

private:
    void TypeIntoFocusedField(Runtime& runtime, const std::vector<TextInput>& typed);
    void Press(Runtime& runtime, glm::vec2 at);
    void Release(Runtime& runtime, glm::vec2 at);
    template <typename Handler>
    void TellPressedObject(Handler handler);
    PointerEvent MakeEvent(glm::vec2 at);

    glm::vec2 position_{0.0f};
    glm::vec2 pressPosition_{0.0f};
    glm::vec2 lastEventPosition_{0.0f};
    bool hasPosition_ = false;
    bool down_ = false;
    Selectable* pressedControl_ = nullptr;  // borrowed; cleared when the gesture ends
    GameObject* pressedObject_ = nullptr;   // borrowed; cleared when the gesture ends
    std::function<void(Selectable&)> clickListener_;
};

}  // namespace ember::ui
