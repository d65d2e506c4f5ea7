#pragma once
// The picture of the on-screen joystick: its base and knob follow the thumb while it holds the
// stick, and rest at a fixed point of the screen otherwise (showing a key push there too), so
// the player sees where to steer from.
#include <glm/glm.hpp>

#include "platform/runtime/component.h"

namespace ember { class Joystick; }

namespace ember::ui {

class RectTransform;

inline constexpr glm::vec2 kJoystickRestPoint{0.5f, 0.17f};  // fractions of the screen

class JoystickView : public Behaviour {
public:
    JoystickView(GameObject& object, Joystick& stick, RectTransform& base, RectTransform& knob)
        : Behaviour(object), stick_(stick), base_(base), knob_(knob) {}

    void OnLateFrame() override;  // after the stick has read this frame's input

private:
    Joystick& stick_;  // borrowed: components of this object and its children
    RectTransform& base_;
    RectTransform& knob_;
};

}  // namespace ember::ui
