#pragma once
// The collision world: colliders, trigger contacts and ray casts, with no dynamics. Nothing
// falls, pushes or bounces; colliders sit where their owners put them.
//
// Bullet's collision world keeps the colliders' bounds and its broadphase finds the pairs whose
// bounds meet (only pairs with a trigger) and the colliders a ray's path crosses. The final
// overlap and ray tests are our own exact ones (shape_overlap.h, ray_intersect.h): Bullet's
// narrowphase rounds box edges, runs a costly depth search for every unit inside a zone, and its
// convex ray cast misses thin boxes and tilts normals.
//
// Use:
//   CollisionWorld world;
//   ColliderId zone = world.Add({.shape = ColliderShape::Box({3, 1, 3}), .isTrigger = true, .userValue = 7});
//   world.SetPose(unit, position, rotation, scale);       // whenever an object moved
//   for (const Contact& c : world.Step()) { ... }          // once per physics step
//   if (auto hit = world.RayCast(cameraPos, rayDir)) { ... }
//
// Everything runs on the caller's thread; none of it is safe to call from two threads at once.
// It does not offer: dynamics, contacts between two non-trigger colliders, exit events,
// collision layers, shape casts, or mesh shapes.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/collider_id.h"
#include "platform/physics/collider_shape.h"

namespace ember::physics {

/// Rays reach at most this far; a longer or infinite maxDistance means this. Bullet's broadphase
/// needs a finite end point, and 10 km is far beyond any arena (its circle opens at 75 m) while
/// keeping the broadphase's float slab tests well inside float range.
inline constexpr float kMaxRayLength = 10000.0f;  // m

struct ColliderDesc {
    ColliderShape shape;          // local space, before the object's scale
    bool isTrigger = false;       // reports what overlaps it; fixed for the collider's life
    bool isEnabled = true;        // a disabled collider takes part in no contact and no ray cast
    std::uint64_t userValue = 0;  // the caller's own: how it finds its object again
    // The object's world transform (as for SetPose).
    glm::vec3 position{0.0f};                      // m
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};    // identity
    glm::vec3 scale{1.0f};
};

enum class ContactKind : std::uint8_t {
    Enter,  // the first step this pair overlaps
    Stay,   // every step this pair overlaps, the first one included
};

/// `self` is always a trigger; `other` is any enabled collider overlapping it (trigger or not).
struct Contact {
    ColliderId self;
    ColliderId other;
    ContactKind kind = ContactKind::Stay;
    bool operator==(const Contact&) const = default;
};

struct RayHit {
    ColliderId collider;
    glm::vec3 point{0.0f};   // m, world
    glm::vec3 normal{0.0f};  // unit, world: outward from the surface the ray entered
    float distance = 0.0f;   // m from the ray's origin
};

class CollisionWorld {
public:
    CollisionWorld();
    ~CollisionWorld();
    CollisionWorld(const CollisionWorld&) = delete;
    CollisionWorld& operator=(const CollisionWorld&) = delete;

    /// Adds a collider; its pose and shape take effect at once (ray casts see it right away,
    /// contacts from the next Step). A non-finite pose is logged and replaced by the identity pose.
    ColliderId Add(const ColliderDesc& desc);
    /// Removes a collider and ends its pairs: it appears in no later contact and no ray hit, and
    /// its id goes stale. A contact list already returned by Step is left as it is (callers may be
    /// walking it), so a handler that removes colliders should check IsAlive on later entries.
    /// Returns false, doing nothing, for the empty id.
    bool Remove(ColliderId id);
    [[nodiscard]] bool IsAlive(ColliderId id) const;
    [[nodiscard]] std::size_t Count() const;  // live colliders, enabled or not

    // Calls that take an id ignore the empty one; queries then answer false, 0 or empty. A stale
    // id, or one from another world, is a bug in the caller: it trips EMBER_ASSERT. Only IsAlive
    // answers for any id.

    /// Disabling ends the collider's pairs at once: if it is enabled again while still overlapping,
    /// the next Step reports an Enter again. Enabling an enabled collider changes nothing.
    void SetEnabled(ColliderId id, bool isEnabled);
    [[nodiscard]] bool IsEnabled(ColliderId id) const;
    [[nodiscard]] bool IsTrigger(ColliderId id) const;
    [[nodiscard]] std::uint64_t UserValue(ColliderId id) const;

    /// The object's world transform: `position` (m), `rotation` (normalised here), `scale` (see
    /// ScaledShape). Costs a comparison when nothing changed. A pose with a non-finite value or a
    /// zero rotation is refused (logged once per collider); the collider keeps its last pose.
    void SetPose(ColliderId id, glm::vec3 position, glm::quat rotation, glm::vec3 scale = glm::vec3(1.0f));
    /// The kinematic move that steers a body through the world: with no dynamics there is nothing
    /// to sweep or interpolate, so this is SetPose keeping the current scale. The new place counts
    /// for ray casts at once and for contacts at the next Step.
    void MoveKinematic(ColliderId id, glm::vec3 position, glm::quat rotation);
    /// Replaces the shape (kind, sizes, centre); the pose and the pairs' enter state stay.
    void SetShape(ColliderId id, const ColliderShape& shape);
    [[nodiscard]] std::optional<ColliderShape> Shape(ColliderId id) const;  // as given, before scale

    /// The collision pass of one physics step. Finds every overlapping pair of enabled colliders
    /// where at least one is a trigger (touching counts) and reports, for each trigger of the pair:
    /// Enter if the pair did not overlap at the previous Step, then Stay. So the first step of an
    /// overlap gives Enter and Stay, and every later one Stay: whatever reacts to "inside" reacts
    /// from the first step. Two triggers report to both. A pair that parts and meets again enters
    /// again. Sorted by self, then other, Enter before Stay, so runs repeat.
    /// The returned list is owned by the world and reused by the next Step (no allocation once the
    /// counts settle).
    const std::vector<Contact>& Step();
    /// The list of the last Step (empty before the first).
    [[nodiscard]] const std::vector<Contact>& Contacts() const;

    /// The nearest enabled collider the ray enters within `maxDistance` (m; see kMaxRayLength),
    /// skipping triggers unless `hitTriggers`. `direction` need not be unit length. A ray that
    /// starts inside a collider does not hit that one. Returns nothing for a zero or non-finite
    /// direction, a non-finite origin, or a negative or NaN maxDistance. On equal distances the
    /// lower id wins.
    [[nodiscard]] std::optional<RayHit> RayCast(glm::vec3 origin, glm::vec3 direction,
                                                float maxDistance = std::numeric_limits<float>::infinity(),
                                                bool hitTriggers = true) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;  // owns Bullet's objects, which must not move in memory
};

}  // namespace ember::physics
