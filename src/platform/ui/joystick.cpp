/*
 * Works out the stick's axes afresh each frame from the first source that has something to give,
 * and keeps them in fields that the accessors read until the next frame.
 */
#include "platform/ui/joystick.h"

#include "platform/input/input_queue.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/pointer_router.h"

namespace ember {
namespace {

// Shorter vectors pass unchanged, so zero is never divided; (1, 1) has length 1.41 and becomes
// (0.71, 0.71), keeping diagonals no faster than straight pushes.
glm::vec2 ClampToUnitCircle(glm::vec2 axes) {
    const float length = glm::length(axes);
    return length > 1.0f ? axes / length : axes;
}

}  // namespace

void Joystick::OnFrame() {
    Runtime& runtime = GetRuntime();
    const Services& services = runtime.GetServices();
    const glm::vec2 held = services.input.HeldAxes();
    const glm::vec2 keys = services.input.KeyAxes();
    isKeyDriven_ = held == glm::vec2(0.0f) && keys != glm::vec2(0.0f);
    if (held != glm::vec2(0.0f) || isKeyDriven_) {
        axes_ = ClampToUnitCircle(isKeyDriven_ ? keys : held);
        held_ = false;
        return;
    }
    const ui::PointerRouter& pointer = services.pointer;
    const float lowerHalf = static_cast<float>(runtime.ScreenSize().y) * 0.5f;
    // Tests where the press began, so a thumb that slides above the middle keeps the stick.
    held_ = pointer.IsDown() && pointer.PressPosition().y < lowerHalf;
    if (!held_) {
        axes_ = glm::vec2(0.0f);
        return;
    }
    centre_ = pointer.PressPosition();
    // With radius 110, a thumb 55 px right of the press gives 0.5, and 220 px gives 1.
    axes_ = ClampToUnitCircle((pointer.Position() - centre_) / radius);
}

// Without this reset, the accessors would go on reporting the last push after deactivation.
void Joystick::OnDeactivate() {
    axes_ = glm::vec2(0.0f);
    held_ = false;
    isKeyDriven_ = false;
}

Joystick* FindJoystick(Runtime& runtime) {
    GameObject* object = runtime.FindActive(kJoystickName);
    return object != nullptr ? object->GetComponent<Joystick>() : nullptr;
}

}  // namespace ember
