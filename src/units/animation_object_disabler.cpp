/*
 * Registers an operation, callable by name, that deactivates the owning object without destroying
 * it, leaving it reusable.
 */
#include "units/animation_object_disabler.h"

#include "platform/runtime/game_object.h"

namespace ember::units {

AnimationObjectDisabler::AnimationObjectDisabler(GameObject& object) : Behaviour(object) {
    DefineOperation("DisableObject", [this] { DisableObject(); });
}

void AnimationObjectDisabler::DisableObject() { Object().SetActive(false); }

}  // namespace ember::units
