#include "platform/physics/collision_world.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include <btBulletCollisionCommon.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/debug/assert.h"
#include "platform/log/log.h"
#include "platform/physics/ray_intersect.h"
#include "platform/physics/shape_overlap.h"

namespace ember::physics {
namespace {

// Below this squared length a quaternion has no direction to normalise to.
inline constexpr float kMinRotationLength2 = 1.0e-12f;

inline constexpr int kBulletPoolSize = 16;  // entries; see SmallPools

btVector3 ToBullet(glm::vec3 v) { return {v.x, v.y, v.z}; }

btQuaternion ToBullet(glm::quat q) { return {q.x, q.y, q.z, q.w}; }

bool IsFinite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool IsFinite(glm::quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

bool IsUsablePose(glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
    return IsFinite(position) && IsFinite(rotation) && IsFinite(scale) &&
           glm::dot(rotation, rotation) > kMinRotationLength2;
}

// Bullet's shapes live inside the collider's own block, so changing a shape or its size
// never allocates.
using BulletShape = std::variant<btBoxShape, btSphereShape, btCapsuleShape>;

struct BulletCollider {
    btCollisionObject object;
    BulletShape shape{std::in_place_type<btSphereShape>, 0.0f};
};

// Bullet's shape at world size (the object's scale already applied). Bullet uses it for the
// bounds its broadphase sorts; the overlap and ray tests themselves are ours and exact.
btCollisionShape* Build(BulletShape& shape, const ColliderShape& scaled) {
    switch (scaled.kind) {
        case ShapeKind::Box: return &shape.emplace<btBoxShape>(ToBullet(scaled.halfExtents));
        case ShapeKind::Sphere: return &shape.emplace<btSphereShape>(scaled.radius);
        case ShapeKind::Capsule:
            // Bullet's capsule height is the straight part between the two cap centres.
            return &shape.emplace<btCapsuleShape>(scaled.radius, scaled.height - 2.0f * scaled.radius);
    }
    return nullptr;
}

// Lets only pairs with a trigger into the pair cache: units walking past each other never cost an
// overlap test. Triggers carry Bullet's "no contact response" flag.
struct TriggerPairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const bool groupsMatch = (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) != 0 &&
                                 (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) != 0;
        if (!groupsMatch) return false;
        const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        return !a->hasContactResponse() || !b->hasContactResponse();
    }
};

// An overlapping pair, lower id first.
struct Pair {
    ColliderId a;
    ColliderId b;
    auto operator<=>(const Pair&) const = default;
};

// Nothing is handed to Bullet's narrowphase, so its contact and algorithm pools (thousands of
// entries by default, megabytes) would sit unused.
btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kBulletPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kBulletPoolSize;
    return info;
}

bool ContactOrder(const Contact& x, const Contact& y) {
    if (x.self != y.self) return x.self < y.self;
    if (x.other != y.other) return x.other < y.other;
    return x.kind < y.kind;
}

}  // namespace

struct CollisionWorld::Impl {
    struct Slot {
        std::unique_ptr<BulletCollider> bullet;  // null while the slot is free
        std::uint32_t generation = 0;
        bool isEnabled = false;
        bool isTrigger = false;
        bool hasReportedBadPose = false;
        std::uint64_t userValue = 0;
        ColliderShape shape;        // as given
        ColliderShape scaledShape;  // at world size
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        glm::vec3 shapeCentre{0.0f};  // world position of the shape's centre
    };

    // Declaration order is destruction order in reverse: the world goes first, while the
    // colliders it still lists and the broadphase it cleans up are alive.
    btDefaultCollisionConfiguration configuration{SmallPools()};
    btCollisionDispatcher dispatcher{&configuration};  // required by Bullet's world; never dispatches here
    TriggerPairFilter pairFilter;
    btDbvtBroadphase broadphase;
    std::vector<Slot> slots;                // slot s + 1 of an id is slots[s]; growing it moves no Bullet object
    std::vector<std::uint32_t> freeSlots;   // indices into slots, reused last-freed first
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::vector<Pair> overlaps;             // this step's, sorted
    std::vector<Pair> previousOverlaps;     // the last step's, sorted
    std::vector<Contact> contacts;

    Impl() { broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter); }

    struct NearestRayHit;

    // The slot of a live id, or null.
    Slot* FindLive(ColliderId id) {
        if (id.slot == 0 || id.slot > slots.size()) return nullptr;
        Slot& slot = slots[id.slot - 1];
        return slot.bullet && slot.generation == id.generation ? &slot : nullptr;
    }
    // What every call taking an id goes through: null for the empty id; a stale id (its collider
    // was removed) or one from another world is a bug in the caller.
    Slot* Find(ColliderId id) {
        if (id.IsNone()) return nullptr;
        Slot* slot = FindLive(id);
        EMBER_ASSERT(slot != nullptr && "stale or foreign ColliderId");
        return slot;
    }
    const Slot* Find(ColliderId id) const { return const_cast<Impl*>(this)->Find(id); }

    ColliderId IdOf(std::uint32_t index) const { return {index + 1, slots[index].generation}; }

    ColliderId IdOf(const btCollisionObject* object) const {
        return IdOf(static_cast<std::uint32_t>(object->getUserIndex()));
    }

    std::uint32_t TakeSlot() {
        if (!freeSlots.empty()) {
            const std::uint32_t index = freeSlots.back();
            freeSlots.pop_back();
            return index;
        }
        slots.emplace_back();
        return static_cast<std::uint32_t>(slots.size() - 1);
    }

    void ReportBadPose(Slot& slot, std::uint32_t index) {
        if (slot.hasReportedBadPose) return;  // once: a broken transform would otherwise flood the log
        slot.hasReportedBadPose = true;
        log::Linef("Collider {} was given a pose that is not finite; it keeps its last pose", index + 1);
    }

    // After a change of shape or size; PlaceShape then brings the bounds up to date.
    void RebuildShape(Slot& slot) {
        slot.scaledShape = ScaledShape(slot.shape, slot.scale);
        slot.bullet->object.setCollisionShape(Build(slot.bullet->shape, slot.scaledShape));
    }

    void PlaceShape(Slot& slot) {
        slot.shapeCentre = slot.position + slot.rotation * slot.scaledShape.centre;
        btCollisionObject& object = slot.bullet->object;
        object.setWorldTransform(btTransform(ToBullet(slot.rotation), ToBullet(slot.shapeCentre)));
        if (object.getBroadphaseHandle() != nullptr) world.updateSingleAabb(&object);
    }

    void ForgetPairsOf(ColliderId id) {
        std::erase_if(previousOverlaps, [id](const Pair& pair) { return pair.a == id || pair.b == id; });
    }

    PlacedShape Placed(const Slot& slot) const { return {slot.scaledShape, slot.shapeCentre, slot.rotation}; }

    // The broadphase keeps the pairs whose bounds meet (trigger pairs only); the exact test decides.
    void FindOverlaps() {
        world.computeOverlappingPairs();
        overlaps.clear();
        const btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            const ColliderId a = IdOf(static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject));
            const ColliderId b = IdOf(static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject));
            if (!ShapesOverlap(Placed(slots[a.slot - 1]), Placed(slots[b.slot - 1]))) continue;
            overlaps.push_back(a < b ? Pair{a, b} : Pair{b, a});
        }
        std::sort(overlaps.begin(), overlaps.end());
    }

    void AddContacts(ColliderId self, ColliderId other, bool hasEntered) {
        if (!slots[self.slot - 1].isTrigger) return;
        if (hasEntered) contacts.push_back({self, other, ContactKind::Enter});
        contacts.push_back({self, other, ContactKind::Stay});
    }

    void ReportContacts() {
        contacts.clear();
        for (const Pair& pair : overlaps) {
            const bool hasEntered = !std::binary_search(previousOverlaps.begin(), previousOverlaps.end(), pair);
            AddContacts(pair.a, pair.b, hasEntered);
            AddContacts(pair.b, pair.a, hasEntered);
        }
        std::sort(contacts.begin(), contacts.end(), ContactOrder);
    }
};

CollisionWorld::CollisionWorld() : impl_(std::make_unique<Impl>()) {}

CollisionWorld::~CollisionWorld() = default;

ColliderId CollisionWorld::Add(const ColliderDesc& desc) {
    Impl& w = *impl_;
    const std::uint32_t index = w.TakeSlot();
    Impl::Slot& slot = w.slots[index];
    slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;  // never 0
    slot.bullet = std::make_unique<BulletCollider>();
    slot.isEnabled = desc.isEnabled;
    slot.isTrigger = desc.isTrigger;
    slot.hasReportedBadPose = false;
    slot.userValue = desc.userValue;
    slot.shape = desc.shape;
    if (IsUsablePose(desc.position, desc.rotation, desc.scale)) {
        slot.position = desc.position;
        slot.rotation = glm::normalize(desc.rotation);
        slot.scale = desc.scale;
    } else {
        w.ReportBadPose(slot, index);
        slot.position = glm::vec3(0.0f);
        slot.rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        slot.scale = glm::vec3(1.0f);
    }

    btCollisionObject& object = slot.bullet->object;
    object.setUserIndex(static_cast<int>(index));
    if (desc.isTrigger) object.setCollisionFlags(object.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    w.RebuildShape(slot);
    w.PlaceShape(slot);
    if (slot.isEnabled) w.world.addCollisionObject(&object);
    return w.IdOf(index);
}

bool CollisionWorld::Remove(ColliderId id) {
    Impl::Slot* slot = impl_->Find(id);
    if (slot == nullptr) return false;
    if (slot->isEnabled) impl_->world.removeCollisionObject(&slot->bullet->object);
    impl_->ForgetPairsOf(id);
    slot->bullet.reset();
    impl_->freeSlots.push_back(id.slot - 1);
    return true;
}

bool CollisionWorld::IsAlive(ColliderId id) const { return impl_->FindLive(id) != nullptr; }

std::size_t CollisionWorld::Count() const { return impl_->slots.size() - impl_->freeSlots.size(); }

void CollisionWorld::SetEnabled(ColliderId id, bool isEnabled) {
    Impl::Slot* slot = impl_->Find(id);
    if (slot == nullptr || slot->isEnabled == isEnabled) return;
    slot->isEnabled = isEnabled;
    btCollisionObject& object = slot->bullet->object;
    if (isEnabled) {
        impl_->world.addCollisionObject(&object);  // measures its bounds from the current pose
    } else {
        impl_->world.removeCollisionObject(&object);
        impl_->ForgetPairsOf(id);
    }
}

bool CollisionWorld::IsEnabled(ColliderId id) const {
    const Impl::Slot* slot = impl_->Find(id);
    return slot != nullptr && slot->isEnabled;
}

bool CollisionWorld::IsTrigger(ColliderId id) const {
    const Impl::Slot* slot = impl_->Find(id);
    return slot != nullptr && slot->isTrigger;
}

std::uint64_t CollisionWorld::UserValue(ColliderId id) const {
    const Impl::Slot* slot = impl_->Find(id);
    return slot != nullptr ? slot->userValue : 0;
}

void CollisionWorld::SetPose(ColliderId id, glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
    Impl::Slot* slot = impl_->Find(id);
    if (slot == nullptr) return;
    if (!IsUsablePose(position, rotation, scale)) {
        impl_->ReportBadPose(*slot, id.slot - 1);
        return;
    }
    const glm::quat unitRotation = glm::normalize(rotation);
    if (position == slot->position && unitRotation == slot->rotation && scale == slot->scale) return;
    const bool hasNewScale = scale != slot->scale;
    slot->position = position;
    slot->rotation = unitRotation;
    slot->scale = scale;
    if (hasNewScale) impl_->RebuildShape(*slot);
    impl_->PlaceShape(*slot);
}

void CollisionWorld::MoveKinematic(ColliderId id, glm::vec3 position, glm::quat rotation) {
    const Impl::Slot* slot = impl_->Find(id);
    if (slot == nullptr) return;
    SetPose(id, position, rotation, slot->scale);
}

void CollisionWorld::SetShape(ColliderId id, const ColliderShape& shape) {
    Impl::Slot* slot = impl_->Find(id);
    if (slot == nullptr) return;
    slot->shape = shape;
    impl_->RebuildShape(*slot);
    impl_->PlaceShape(*slot);
}

std::optional<ColliderShape> CollisionWorld::Shape(ColliderId id) const {
    const Impl::Slot* slot = impl_->Find(id);
    if (slot == nullptr) return std::nullopt;
    return slot->shape;
}

const std::vector<Contact>& CollisionWorld::Step() {
    impl_->FindOverlaps();
    impl_->ReportContacts();
    std::swap(impl_->overlaps, impl_->previousOverlaps);
    return impl_->contacts;
}

const std::vector<Contact>& CollisionWorld::Contacts() const { return impl_->contacts; }

// Collects the colliders whose bounds the ray crosses and keeps the nearest exact hit.
struct CollisionWorld::Impl::NearestRayHit : btBroadphaseRayCallback {
    NearestRayHit(const Impl& world, glm::vec3 origin, glm::vec3 direction, float reach,
                  bool hitTriggers)
        : world_(world), origin_(origin), direction_(direction), reach_(reach), hitTriggers_(hitTriggers) {
        // What Bullet's broadphase walk expects, set up as its own ray callbacks do.
        for (int axis = 0; axis < 3; ++axis) {
            m_rayDirectionInverse[axis] = direction[axis] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[axis];
        }
        m_signs[0] = m_rayDirectionInverse[0] < 0.0f;
        m_signs[1] = m_rayDirectionInverse[1] < 0.0f;
        m_signs[2] = m_rayDirectionInverse[2] < 0.0f;
        m_lambda_max = reach;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const ColliderId id = world_.IdOf(object);
        const Slot& slot = world_.slots[id.slot - 1];
        if (slot.isTrigger && !hitTriggers_) return true;
        Consider(id, slot);
        return true;
    }

    std::optional<RayHit> best;

private:
    void Consider(ColliderId id, const Slot& slot) {
        // Into the shape's own frame: centred, unrotated. Rotation keeps lengths, so distances carry over.
        const glm::quat toLocal = glm::conjugate(slot.rotation);
        const glm::vec3 origin = toLocal * (origin_ - slot.shapeCentre);
        const glm::vec3 direction = toLocal * direction_;
        const ColliderShape& shape = slot.scaledShape;
        std::optional<ShapeRayHit> hit;
        switch (shape.kind) {
            case ShapeKind::Box: hit = RayBox(origin, direction, shape.halfExtents, reach_); break;
            case ShapeKind::Sphere: hit = RaySphere(origin, direction, shape.radius, reach_); break;
            case ShapeKind::Capsule:
                hit = RayCapsule(origin, direction, shape.radius, 0.5f * shape.height - shape.radius, reach_);
                break;
        }
        if (!hit) return;
        const bool isNearer = !best || hit->distance < best->distance ||
                              (hit->distance == best->distance && id < best->collider);
        if (!isNearer) return;
        best = RayHit{id, origin_ + direction_ * hit->distance, glm::normalize(slot.rotation * hit->normal),
                      hit->distance};
    }

    const Impl& world_;
    glm::vec3 origin_;
    glm::vec3 direction_;
    float reach_;
    bool hitTriggers_;
};

std::optional<RayHit> CollisionWorld::RayCast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                              bool hitTriggers) const {
    const float length = glm::length(direction);
    if (!IsFinite(origin) || !IsFinite(direction) || !(length > 0.0f) || !(maxDistance >= 0.0f)) {
        return std::nullopt;
    }
    const glm::vec3 unit = direction / length;
    const float reach = std::min(maxDistance, kMaxRayLength);
    Impl::NearestRayHit nearest(*impl_, origin, unit, reach, hitTriggers);
    impl_->broadphase.rayTest(ToBullet(origin), ToBullet(origin + unit * reach), nearest);
    return nearest.best;
}

}  // namespace ember::physics
