/*
 * Keeps the collision world in line with the objects' transforms and turns its contacts and ray
 * hits back into Collider pointers. A collider's address travels as the world's user value, from
 * Join to FromValue. Poses are pulled before each step and ray cast. Leave must run before a
 * collider is destroyed, since the list and the world hold its bare address.
 */
#include "platform/physics/collision_system.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/runtime/game_object.h"

namespace ember::physics {
namespace {

Collider* FromValue(std::uint64_t value) { return reinterpret_cast<Collider*>(static_cast<std::uintptr_t>(value)); }

}  // namespace

void CollisionSystem::Join(Collider& collider) {
    const Transform& transform = collider.GetTransform();
    collider.id_ = world_.Add({.shape = collider.shape_,
                               .isTrigger = collider.isTrigger_,
                               .userValue = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&collider)),
                               .position = transform.Position(),
                               .rotation = transform.Rotation(),
                               .scale = transform.LossyScale()});
    colliders_.push_back(&collider);
}

void CollisionSystem::Leave(Collider& collider) {
    // Removal also drops the remembered overlaps, so a collider that rejoins inside a trigger gets
    // Enter again.
    world_.Remove(collider.id_);
    // With the empty id, later world calls for this collider do nothing; the old id would trip the
    // stale-id assert.
    collider.id_ = {};
    std::erase(colliders_, &collider);
}

void CollisionSystem::SyncPose(const Collider& collider) const {
    const Transform& transform = collider.GetTransform();
    world_.SetPose(collider.id_, transform.Position(), transform.Rotation(), transform.LossyScale());
}

void CollisionSystem::SyncPoses() const {
    // An unmoved collider costs little: SetPose returns early when the pose is unchanged.
    for (const Collider* collider : colliders_) SyncPose(*collider);
}

std::optional<ColliderHit> CollisionSystem::RayCast(const math::Ray& ray, float maxDistance) const {
    SyncPoses();  // objects may have moved since the last step: rays see them where they are
    const auto hit = world_.RayCast(ray.origin, ray.direction, maxDistance);
    if (!hit) return std::nullopt;
    return ColliderHit{FromValue(world_.UserValue(hit->collider)), hit->point, hit->normal, hit->distance};
}

void CollisionSystem::OnPhysicsStepPhase(Runtime& /*runtime*/) {
    SyncPoses();
    // A copy: trigger handlers may switch colliders on and off, which changes the world's list.
    const std::vector<Contact> contacts = world_.Step();
    for (const Contact& contact : contacts) {
        // A handler called earlier in this loop may have switched either collider off, which
        // leaves the contact with a stale id.
        if (!world_.IsAlive(contact.self) || !world_.IsAlive(contact.other)) continue;
        Collider* self = FromValue(world_.UserValue(contact.self));
        Collider* other = FromValue(world_.UserValue(contact.other));
        if (&self->Object() == &other->Object()) continue;  // an object never touches itself
        for (const auto& component : self->Object().Components()) {
            auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            // Asked before each call, because the previous behaviour's handler may have disabled
            // this one.
            if (behaviour == nullptr || !behaviour->IsActiveAndEnabled()) continue;
            // The first overlapping step lists an Enter and a Stay contact for the pair, so one
            // call per contact is enough.
            if (contact.kind == ContactKind::Enter) {
                behaviour->OnTriggerEnter(*other);
            } else {
                behaviour->OnTriggerStay(*other);
            }
        }
    }
}

}  // namespace ember::physics
