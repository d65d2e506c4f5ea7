#pragma once
// The motion of a pointing hand: its rectangle leaves its rest position along `motion` and comes
// back, easing in and out, once every `period` seconds of game time (a pause holds it). Each time
// it is shown it starts again from rest, so a tap always begins with the finger on its target.
#include <glm/vec2.hpp>

#include "platform/runtime/component.h"

namespace ember::ui {

class RectTransform;

class HandMotion : public Behaviour {
public:
    HandMotion(GameObject& object, RectTransform& rect, glm::vec2 motion, float period);

    void OnFrame() override;

protected:
    void OnActivate() override;

private:
    RectTransform& rect_;  // borrowed: a component of the same object
    glm::vec2 rest_;       // parent units: where the rectangle stood when the motion was added
    glm::vec2 motion_;     // parent units from rest to the far end of the motion
    float period_;         // s for one way out and back
    float elapsed_ = 0.0f;  // s into the current period
};

}  // namespace ember::ui
