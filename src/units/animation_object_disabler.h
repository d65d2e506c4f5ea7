#pragma once
// Lets an animation hide its own object: a state's event calls "DisableObject". Pooled effects
// and projectiles use it to go back to the pool when their animation is over.
#include "platform/runtime/component.h"

namespace ember::units {

class AnimationObjectDisabler : public Behaviour {
public:
    explicit AnimationObjectDisabler(GameObject& object);

    /// Deactivates this object.
    void DisableObject();
};

}  // namespace ember::units
