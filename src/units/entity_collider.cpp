#include "units/entity_collider.h"

#include "platform/physics/collider.h"
#include "platform/runtime/game_object.h"

namespace ember::units {

void EntityCollider::OnCreate() {
    // Units scale uniformly, so the x scale stands for all three.
    const float scale = GetTransform().LocalScale().x;
    if (auto* collider = Object().GetComponent<physics::Collider>()) {
        physics::ColliderShape shape = collider->Shape();
        shape.halfExtents = mainSize * 0.5f / scale;
        // The template places the box as it stands in the world; the offset shrinks with the size
        // so a box resting on the ground keeps resting there.
        shape.centre /= scale;
        collider->SetShape(shape);
    }
    Object().RemoveComponent(*this);
}

}  // namespace ember::units
