/*
 * Ties a collider's presence in the collision world to its component: activation joins the system,
 * which assigns the id, and deactivation leaves it, which clears the id.
 */
#include "platform/physics/collider.h"

#include "platform/physics/collision_system.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"

namespace ember::physics {

CollisionSystem& Collider::System() const { return GetRuntime().GetServices().collision; }

void Collider::SetShape(const ColliderShape& shape) {
    shape_ = shape;
    // Without an id the shape is only stored; Join hands it to the world on activation.
    if (!id_.IsNone()) System().World().SetShape(id_, shape);
}

void Collider::OnActivate() {
    System().Join(*this);
}

void Collider::OnDeactivate() {
    System().Leave(*this);
}

void Rigidbody::MovePosition(glm::vec3 position) {
    // The object moves first, because the loop below reads the colliders' poses back from their
    // transforms.
    GetTransform().SetPosition(position);
    CollisionSystem& system = GetRuntime().GetServices().collision;
    std::vector<Collider*> colliders;
    Object().GetComponentsInChildren(colliders);
    for (Collider* collider : colliders) {
        system.World().MoveKinematic(collider->Id(), collider->GetTransform().Position(),
                                     collider->GetTransform().Rotation());
    }
}

}  // namespace ember::physics
