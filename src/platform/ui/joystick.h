#pragma once
// The on-screen joystick: a floating stick that appears under the thumb where it presses in the
// lower half of the screen, with horizontal and vertical axes in [-1, 1]. A scenario or the keys
// can hold the axes through the input queue; they win while they hold anything (a scenario's
// first, then the keys'). The game finds the stick by its object's name, "Movement".
#include <glm/glm.hpp>

#include "platform/runtime/component.h"

namespace ember {

inline constexpr const char* kJoystickName = "Movement";

class Joystick : public Behaviour {
public:
    using Behaviour::Behaviour;

    float radius = 110.0f;  // px the thumb travels from the centre for a full axis

    [[nodiscard]] float Horizontal() const { return axes_.x; }
    [[nodiscard]] float Vertical() const { return axes_.y; }
    /// The axes of this frame come from the keyboard, not from a thumb or a scenario's stick.
    [[nodiscard]] bool IsKeyDriven() const { return isKeyDriven_; }
    /// Where the stick is drawn: its centre and the knob, in pixels; shown while it is held.
    [[nodiscard]] bool IsHeld() const { return held_; }
    [[nodiscard]] glm::vec2 Centre() const { return centre_; }
    [[nodiscard]] glm::vec2 Knob() const { return centre_ + axes_ * radius; }

    void OnFrame() override;
    void OnDeactivate() override;

private:
    glm::vec2 axes_{0.0f};
    glm::vec2 centre_{0.0f};
    bool held_ = false;
    bool isKeyDriven_ = false;
};

/// The joystick object's stick, or null when no active object of that name carries one.
Joystick* FindJoystick(Runtime& runtime);

}  // namespace ember
