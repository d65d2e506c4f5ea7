#pragma once
// Gives a unit's drag box the same size in the world whatever the model's scale, so every unit is
// as easy to pick up on the board. It does its work when created and then removes itself.
#include <glm/glm.hpp>

#include "platform/runtime/component.h"

namespace ember::units {

class EntityCollider : public Component {
public:
    using Component::Component;

    const glm::vec3 mainSize{1.5f, 0.5f, 1.75f};  // m: the drag box as it stands in the world

protected:
    void OnCreate() override;
};

}  // namespace ember::units
