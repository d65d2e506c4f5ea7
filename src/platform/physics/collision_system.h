#pragma once
// The collision world in the frame: at each physics step (after the step's updates) it moves
// every collider to its object's transform, runs the collision pass and calls the trigger
// behaviours: OnTriggerEnter the first step another collider overlaps the trigger, OnTriggerStay
// every step it overlaps (the first included), on the behaviours of the trigger's own object.
#include <optional>
#include <vector>

#include "platform/math/ray.h"
#include "platform/physics/collision_world.h"
#include "platform/runtime/frame_system.h"

namespace ember::physics {

class Collider;

struct ColliderHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

class CollisionSystem : public FrameSystem {
public:
    /// The first enabled collider along the ray (unlimited length unless `maxDistance`); colliders
    /// are where their objects stand now.
    [[nodiscard]] std::optional<ColliderHit> RayCast(const math::Ray& ray,
                                                     float maxDistance = kMaxRayLength) const;
    [[nodiscard]] std::optional<ColliderHit> RayCast(glm::vec3 origin, glm::vec3 direction) const {
        return RayCast(math::Ray{origin, direction});
    }

    void OnPhysicsStepPhase(Runtime& runtime) override;
    [[nodiscard]] CollisionWorld& World() { return world_; }

private:
    friend class Collider;
    void Join(Collider& collider);
    void Leave(Collider& collider);
    void SyncPoses() const;
    void SyncPose(const Collider& collider) const;

    mutable CollisionWorld world_;
    std::vector<Collider*> colliders_;  // live colliders, borrowed
};

}  // namespace ember::physics
