#pragma once
// A collider on an object: a shape in the collision world that follows the object's transform.
// It is in the world while it is active and enabled; switching it off takes it out at once.
#include <optional>

#include <glm/glm.hpp>

#include "platform/physics/collider_id.h"
#include "platform/physics/collider_shape.h"
#include "platform/runtime/component.h"

namespace ember::physics {

class CollisionSystem;

class Collider : public Component {
public:
    Collider(GameObject& object, ColliderShape shape, bool isTrigger = false)
        : Component(object), shape_(shape), isTrigger_(isTrigger) {}

    [[nodiscard]] const ColliderShape& Shape() const { return shape_; }
    void SetShape(const ColliderShape& shape);
    [[nodiscard]] bool IsTrigger() const { return isTrigger_; }
    [[nodiscard]] ColliderId Id() const { return id_; }

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    friend class CollisionSystem;
    CollisionSystem& System() const;

    ColliderShape shape_;
    bool isTrigger_;
    ColliderId id_;
};

/// The body that steers an object through the world without dynamics (a kinematic mover).
class Rigidbody : public Component {
public:
    using Component::Component;
    bool isKinematic = true;
    /// Moves the object (and its colliders) to `position` now; contacts see it at the next step.
    void MovePosition(glm::vec3 position);
};

}  // namespace ember::physics
