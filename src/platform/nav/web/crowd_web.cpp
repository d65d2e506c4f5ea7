// The browser's crowd: Detour's crowd from the web port (nav_bridge.js) plans, steers and keeps
// agents apart, and this file adds the same layer as the desktop's crowd.cpp on top: ids and
// slots, the stopping distance, stop and release, warping, real velocities and the speed x dt
// limit. The port exposes no path corridor edits, so two things differ in how, not in what:
// a moved destination is planned again rather than dragged along (Detour settles a short move
// within the same update), and a step pushed past the limit is taken back by moving the agent,
// with Detour's corridor following it on the next update.
#include "platform/nav/crowd.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>

#include "platform/debug/assert.h"
#include "platform/log/log.h"
#include "platform/nav/nav_mesh_rules.h"
#include "platform/nav/web/nav_bridge.h"

namespace ember::nav {
namespace {

// The same margins as the desktop crowd; crowd.cpp says why each is what it is.
constexpr float kArrivalSlack = 0.05f;
constexpr float kResumeMargin = 0.15f;
constexpr float kBrakingShare = 0.8f;
constexpr float kMaxTargetSlide = 1.5f;  // m: a re-aimed target this close waits for a plan under way
constexpr float kSameTarget = 0.001f;
constexpr float kNearSnapExtent = 0.5f;
constexpr float kStepSlack = 1e-4f;
constexpr float kNeighbourRangeRadii = 4.0f;
constexpr float kMinNeighbourRange = 0.1f;
constexpr float kPathOptimizationRange = 8.0f;
constexpr glm::vec3 kStepStartExtents{0.1f, 1.0f, 0.1f};  // m: finds the polygon a step starts on

// Detour's DT_CROWD_ANTICIPATE_TURNS | OBSTACLE_AVOIDANCE | SEPARATION | OPTIMIZE_VIS | OPTIMIZE_TOPO.
constexpr float kUpdateFlags = 1 | 2 | 4 | 8 | 16;

constexpr web::AvoidanceParams kAvoidance{0.5f, 2.0f, 0.75f, 0.75f, 2.5f, 2.5f, 33, 7, 2, 2};

glm::vec3 ToVec(const float* p) { return {p[0], p[1], p[2]}; }

float Distance2D(glm::vec3 a, glm::vec3 b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

float NonNegative(float value) { return std::max(0.0f, value); }  // NaN reads as 0 too

AgentDesc Sanitized(AgentDesc d) {
    d.speed = NonNegative(d.speed);
    d.acceleration = NonNegative(d.acceleration);
    d.radius = NonNegative(d.radius);
    d.height = NonNegative(d.height);
    d.stoppingDistance = NonNegative(d.stoppingDistance);
    return d;
}

bool IsPlanning(const web::AgentView& agent) {
    const int state = static_cast<int>(agent.targetState);
    return state == web::kTargetRequesting || state == web::kTargetWaitingForQueue ||
           state == web::kTargetWaitingForPath;
}

struct MeshPoint {
    std::uint32_t ref = 0;
    glm::vec3 position{0.0f};
};

struct AgentSlot {
    std::uint32_t generation = 1;
    bool isAlive = false;
    int crowdIndex = -1;  // index in Detour's crowd; -1 while off the mesh
    AgentDesc desc;
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float stepSpeedLimit = 0.0f;
    float steeringSpeed = 0.0f;  // Detour's top speed for the update under way
    bool isStopped = false;
    bool isResting = false;
    bool hasDestination = false;
    bool isDestinationDeferred = false;
    glm::vec3 requested{0.0f};
    MeshPoint destination;

    [[nodiscard]] bool IsOnMesh() const { return crowdIndex >= 0; }
};

}  // namespace

struct CrowdState {
    int mesh = 0;  // the port's mesh
    CrowdDesc desc;
    int crowd = 0;  // the port's crowd
    int crowdCapacity = 0;
    int agentsOnMesh = 0;
    std::vector<AgentSlot> slots;  // AgentId::slot - 1 indexes this
    std::vector<std::uint32_t> freeSlots;
    std::size_t liveCount = 0;

    CrowdState() = default;
    CrowdState(const CrowdState&) = delete;
    CrowdState& operator=(const CrowdState&) = delete;
    ~CrowdState() {
        if (crowd != 0) ember_crowd_free(crowd);
    }

    AgentSlot* FindLive(AgentId id) {
        if (id.slot == 0 || id.slot > slots.size()) return nullptr;
        AgentSlot& slot = slots[id.slot - 1];
        return slot.isAlive && slot.generation == id.generation ? &slot : nullptr;
    }
    AgentSlot* Find(AgentId id) {
        if (id.IsNone()) return nullptr;
        AgentSlot* slot = FindLive(id);
        EMBER_ASSERT(slot != nullptr && "stale or foreign AgentId");
        return slot;
    }
    const AgentSlot* Find(AgentId id) const { return const_cast<CrowdState*>(this)->Find(id); }
    [[nodiscard]] web::AgentView View(const AgentSlot& slot) const {
        web::AgentView view{};
        ember_crowd_read(crowd, slot.crowdIndex, &view);
        return view;
    }
};

namespace {

using State = CrowdState;

int MakePortCrowd(int mesh, const CrowdDesc& desc, int capacity) {
    const int crowd =
        ember_crowd_new(mesh, capacity, std::max(desc.maxAgentRadius, kMinNeighbourRange), &kAvoidance);
    if (crowd == 0) throw std::bad_alloc();
    return crowd;
}

float NeighbourRange(const CrowdDesc& crowd, float radius) {
    return std::max({crowd.separationRange, kNeighbourRangeRadii * radius, kMinNeighbourRange});
}

web::CrowdAgentParams MakeParams(const CrowdDesc& crowd, const AgentSlot& slot) {
    web::CrowdAgentParams p{};
    p.radius = slot.desc.radius;
    p.height = slot.desc.height;
    p.maxAcceleration = slot.desc.acceleration;
    p.maxSpeed = slot.steeringSpeed;
    p.collisionQueryRange = NeighbourRange(crowd, slot.desc.radius);
    p.pathOptimizationRange = kPathOptimizationRange;
    p.separationWeight = NonNegative(crowd.separationWeight);
    p.updateFlags = kUpdateFlags;
    return p;
}

void PushParams(State& s, const AgentSlot& slot) {
    const web::CrowdAgentParams params = MakeParams(s.desc, slot);
    ember_crowd_set_params(s.crowd, slot.crowdIndex, &params);
}

std::optional<MeshPoint> FindMeshPoint(const State& s, glm::vec3 point, glm::vec3 halfExtents) {
    MeshPoint found;
    found.ref = ember_nav_nearest(s.mesh, &point.x, &halfExtents.x, &found.position.x);
    if (found.ref == 0) return std::nullopt;
    if (!glm::all(glm::lessThanEqual(glm::abs(found.position - point), halfExtents))) {
        return std::nullopt;
    }
    return found;
}

std::optional<MeshPoint> SnapDestination(const State& s, glm::vec3 target) {
    const glm::vec3 far = s.desc.destinationExtents;
    const glm::vec3 near{std::min(kNearSnapExtent, far.x), far.y, std::min(kNearSnapExtent, far.z)};
    if (auto point = FindMeshPoint(s, target, near)) return point;
    return FindMeshPoint(s, target, far);
}

void RemoveFromCrowd(State& s, AgentSlot& slot) {
    if (!slot.IsOnMesh()) return;
    ember_crowd_remove(s.crowd, slot.crowdIndex);
    slot.crowdIndex = -1;
    --s.agentsOnMesh;
}

bool GrowCrowd(State& s);

void PlaceInCrowd(State& s, AgentSlot& slot, glm::vec3 point) {
    if (s.agentsOnMesh == s.crowdCapacity) GrowCrowd(s);
    slot.steeringSpeed = slot.isStopped ? 0.0f : slot.desc.speed;
    const web::CrowdAgentParams params = MakeParams(s.desc, slot);
    const int index = ember_crowd_add(s.crowd, &point.x, &params);
    if (index < 0) return;
    slot.crowdIndex = index;
    slot.position = point;
    ++s.agentsOnMesh;
}

void RequestPath(State& s, AgentSlot& slot) {
    ember_crowd_request(s.crowd, slot.crowdIndex, slot.destination.ref, &slot.destination.position.x);
    slot.isDestinationDeferred = false;
}

bool GrowCrowd(State& s) {
    if (s.crowdCapacity >= kMaxCrowdAgents) return false;
    const int capacity = std::min(s.crowdCapacity * 2, kMaxCrowdAgents);
    const int grown = MakePortCrowd(s.mesh, s.desc, capacity);
    ember_crowd_free(s.crowd);
    s.crowd = grown;
    s.crowdCapacity = capacity;
    s.agentsOnMesh = 0;
    for (AgentSlot& slot : s.slots) {
        if (!slot.isAlive || !slot.IsOnMesh()) continue;
        const glm::vec3 velocity = slot.velocity;
        slot.crowdIndex = -1;
        PlaceInCrowd(s, slot, slot.position);
        if (!slot.IsOnMesh()) continue;
        ember_crowd_set_velocity(s.crowd, slot.crowdIndex, &velocity.x, 0);
        if (slot.hasDestination) RequestPath(s, slot);
    }
    log::Linef("Crowd: grew to {} agents", capacity);
    return true;
}

bool ApplyDestination(State& s, AgentSlot& slot, glm::vec3 target) {
    const std::optional<MeshPoint> point = SnapDestination(s, target);
    if (!point) return false;
    const web::AgentView agent = s.View(slot);
    const bool canWait = slot.hasDestination && IsPlanning(agent) &&
                         Distance2D(point->position, ToVec(agent.targetPosition)) <= kMaxTargetSlide;
    slot.destination = *point;
    slot.hasDestination = true;
    if (canWait) {
        slot.isDestinationDeferred = true;
    } else {
        RequestPath(s, slot);
    }
    return true;
}

void ApplyDeferredDestinations(State& s) {
    for (AgentSlot& slot : s.slots) {
        if (!slot.isAlive || !slot.IsOnMesh() || !slot.isDestinationDeferred) continue;
        if (IsPlanning(s.View(slot))) continue;
        RequestPath(s, slot);
    }
}

float RemainingDistanceOf(const State& s, const AgentSlot& slot) {
    if (!slot.hasDestination) return 0.0f;
    const glm::vec3 goal = slot.destination.position;
    if (!slot.IsOnMesh()) return Distance2D(slot.position, goal);
    const web::AgentView agent = s.View(slot);
    if (slot.isDestinationDeferred || static_cast<int>(agent.targetState) != web::kTargetValid) {
        return Distance2D(slot.position, goal);
    }
    float total = 0.0f;
    glm::vec3 from = slot.position;
    const int corners = std::clamp(static_cast<int>(agent.cornerCount), 0, web::kMaxViewCorners);
    for (int i = 0; i < corners; ++i) {
        const glm::vec3 corner = ToVec(&agent.corners[i * 3]);
        total += Distance2D(from, corner);
        from = corner;
    }
    return total + Distance2D(from, goal);
}

float SteeringSpeed(const State& s, AgentSlot& slot) {
    if (slot.isStopped) return 0.0f;
    if (!slot.hasDestination) return slot.desc.speed;
    const float beyond = RemainingDistanceOf(s, slot) - slot.desc.stoppingDistance;
    if (beyond <= kArrivalSlack) slot.isResting = true;
    if (beyond > kResumeMargin) slot.isResting = false;
    if (slot.isResting) return 0.0f;
    const float deceleration = kBrakingShare * slot.desc.acceleration;
    const float brakingSpeed = std::sqrt(2.0f * deceleration * std::max(beyond, 0.0f));
    return std::min(slot.desc.speed, brakingSpeed);
}

void PrepareSteering(State& s) {
    for (AgentSlot& slot : s.slots) {
        if (!slot.isAlive || !slot.IsOnMesh()) continue;
        slot.steeringSpeed = SteeringSpeed(s, slot);
        slot.stepSpeedLimit = slot.isStopped ? 0.0f : slot.desc.speed;
        PushParams(s, slot);
        // A lowered speed or a stop takes hold now, not after braking at the acceleration.
        glm::vec3 velocity = ToVec(s.View(slot).velocity);
        const float length = glm::length(velocity);
        if (length > slot.stepSpeedLimit) {
            velocity = length > 0.0f ? velocity * (slot.stepSpeedLimit / length) : glm::vec3{0.0f};
            ember_crowd_set_velocity(s.crowd, slot.crowdIndex, &velocity.x, 0);
        }
    }
}

/// Takes back the part of a step beyond the agent's speed x dt (Detour's collision pushes are
/// not bounded by speed), moving along the surface so the agent stays on the mesh.
glm::vec3 LimitStep(State& s, AgentSlot& slot, glm::vec3 moved, float maxStep) {
    const glm::vec3 from = slot.position;
    const float travelled = Distance2D(from, moved);
    if (travelled <= maxStep + kStepSlack) return moved;
    glm::vec3 kept = from;
    const glm::vec3 allowed = from + (moved - from) * (maxStep / travelled);
    if (auto start = FindMeshPoint(s, from, kStepStartExtents)) {
        glm::vec3 reached{0.0f};
        if (ember_nav_move_along(s.mesh, start->ref, &from.x, &allowed.x, &reached.x) != 0 &&
            Distance2D(from, reached) <= maxStep + kStepSlack) {
            kept = reached;
        }
    }
    ember_crowd_set_position(s.crowd, slot.crowdIndex, &kept.x);
    return kept;
}

void FinishStep(State& s, float dt) {
    for (AgentSlot& slot : s.slots) {
        if (!slot.isAlive || !slot.IsOnMesh()) continue;
        const glm::vec3 moved = ToVec(s.View(slot).position);
        const glm::vec3 kept = LimitStep(s, slot, moved, slot.stepSpeedLimit * dt);
        slot.velocity = (kept - slot.position) / dt;
        slot.position = kept;
    }
}

AgentSlot& AcquireSlot(State& s, AgentId& id) {
    std::uint32_t index = 0;
    if (!s.freeSlots.empty()) {
        index = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(s.slots.size());
        s.slots.emplace_back();
    }
    AgentSlot& slot = s.slots[index];
    id = AgentId{index + 1, slot.generation};
    return slot;
}

}  // namespace

Crowd::Crowd(const NavMesh& mesh, const CrowdDesc& desc) : state_(std::make_unique<CrowdState>()) {
    State& s = *state_;
    s.mesh = DetourMeshOf(mesh).index;
    s.desc = desc;
    s.crowdCapacity = std::clamp(desc.capacity, 1, kMaxCrowdAgents);
    s.crowd = MakePortCrowd(s.mesh, desc, s.crowdCapacity);
}

Crowd::~Crowd() = default;

AgentId Crowd::Add(glm::vec3 position, const AgentDesc& desc) {
    State& s = *state_;
    if (!IsFinite(position)) {
        log::Line("Crowd: no agent added, its position is not finite");
        return {};
    }
    if (s.liveCount >= static_cast<std::size_t>(kMaxCrowdAgents)) {
        log::Linef("Crowd: no agent added, {} agents are alive already", s.liveCount);
        return {};
    }
    AgentId id;
    AgentSlot& slot = AcquireSlot(s, id);
    const std::uint32_t generation = slot.generation;
    slot = AgentSlot{};
    slot.generation = generation;
    slot.isAlive = true;
    slot.desc = Sanitized(desc);
    slot.position = position;
    ++s.liveCount;
    if (auto point = FindMeshPoint(s, position, s.desc.placementExtents)) {
        PlaceInCrowd(s, slot, point->position);
    }
    return id;
}

void Crowd::Remove(AgentId id) {
    State& s = *state_;
    AgentSlot* slot = s.Find(id);
    if (!slot) return;
    RemoveFromCrowd(s, *slot);
    slot->isAlive = false;
    if (++slot->generation == 0) slot->generation = 1;
    s.freeSlots.push_back(id.slot - 1);
    --s.liveCount;
}

bool Crowd::IsAlive(AgentId id) const { return state_->FindLive(id) != nullptr; }

std::size_t Crowd::Count() const { return state_->liveCount; }

bool Crowd::SetDestination(AgentId id, glm::vec3 target) {
    State& s = *state_;
    AgentSlot* slot = s.Find(id);
    if (!slot || !slot->IsOnMesh() || !IsFinite(target)) return false;
    if (slot->hasDestination && glm::distance(slot->requested, target) <= kSameTarget) return true;
    if (!ApplyDestination(s, *slot, target)) return false;
    slot->requested = target;
    return true;
}

std::optional<glm::vec3> Crowd::Destination(AgentId id) const {
    const AgentSlot* slot = state_->Find(id);
    if (!slot || !slot->hasDestination) return std::nullopt;
    return slot->destination.position;
}

bool Crowd::Warp(AgentId id, glm::vec3 position) {
    State& s = *state_;
    AgentSlot* slot = s.Find(id);
    if (!slot || !IsFinite(position)) return false;
    RemoveFromCrowd(s, *slot);
    slot->hasDestination = false;
    slot->isDestinationDeferred = false;
    slot->isResting = false;
    slot->velocity = glm::vec3{0.0f};
    slot->position = position;
    if (auto point = FindMeshPoint(s, position, s.desc.placementExtents)) {
        PlaceInCrowd(s, *slot, point->position);
    }
    return slot->IsOnMesh();
}

void Crowd::Stop(AgentId id) {
    State& s = *state_;
    AgentSlot* slot = s.Find(id);
    if (!slot) return;
    slot->isStopped = true;
    slot->velocity = glm::vec3{0.0f};
    if (!slot->IsOnMesh()) return;
    slot->steeringSpeed = 0.0f;
    PushParams(s, *slot);
    const glm::vec3 still{0.0f};
    ember_crowd_set_velocity(s.crowd, slot->crowdIndex, &still.x, 1);
}

void Crowd::Release(AgentId id) {
    if (AgentSlot* slot = state_->Find(id)) slot->isStopped = false;
}

bool Crowd::IsStopped(AgentId id) const {
    const AgentSlot* slot = state_->Find(id);
    return slot && slot->isStopped;
}

void Crowd::SetSpeed(AgentId id, float metresPerSecond) {
    if (AgentSlot* slot = state_->Find(id)) slot->desc.speed = NonNegative(metresPerSecond);
}

void Crowd::SetAcceleration(AgentId id, float metresPerSecondSquared) {
    State& s = *state_;
    AgentSlot* slot = s.Find(id);
    if (!slot) return;
    slot->desc.acceleration = NonNegative(metresPerSecondSquared);
    if (slot->IsOnMesh()) PushParams(s, *slot);
}

void Crowd::SetRadius(AgentId id, float metres) {
    State& s = *state_;
    AgentSlot* slot = s.Find(id);
    if (!slot) return;
    slot->desc.radius = NonNegative(metres);
    if (slot->IsOnMesh()) PushParams(s, *slot);
}

void Crowd::SetStoppingDistance(AgentId id, float metres) {
    if (AgentSlot* slot = state_->Find(id)) slot->desc.stoppingDistance = NonNegative(metres);
}

float Crowd::Speed(AgentId id) const { return DescValue(id, &AgentDesc::speed); }
float Crowd::Acceleration(AgentId id) const { return DescValue(id, &AgentDesc::acceleration); }
float Crowd::Radius(AgentId id) const { return DescValue(id, &AgentDesc::radius); }
float Crowd::StoppingDistance(AgentId id) const { return DescValue(id, &AgentDesc::stoppingDistance); }

float Crowd::DescValue(AgentId id, float AgentDesc::*field) const {
    const AgentSlot* slot = state_->Find(id);
    return slot ? slot->desc.*field : 0.0f;
}

glm::vec3 Crowd::Position(AgentId id) const {
    const AgentSlot* slot = state_->Find(id);
    return slot ? slot->position : glm::vec3{0.0f};
}

glm::vec3 Crowd::Velocity(AgentId id) const {
    const AgentSlot* slot = state_->Find(id);
    return slot ? slot->velocity : glm::vec3{0.0f};
}

float Crowd::RemainingDistance(AgentId id) const {
    const AgentSlot* slot = state_->Find(id);
    return slot ? RemainingDistanceOf(*state_, *slot) : 0.0f;
}

bool Crowd::HasArrived(AgentId id) const {
    const AgentSlot* slot = state_->Find(id);
    if (!slot || !slot->hasDestination) return false;
    const float beyond = RemainingDistanceOf(*state_, *slot) - slot->desc.stoppingDistance;
    return beyond <= kArrivalSlack || (slot->isResting && beyond <= kResumeMargin);
}

bool Crowd::IsOnMesh(AgentId id) const {
    const AgentSlot* slot = state_->Find(id);
    return slot && slot->IsOnMesh();
}

void Crowd::Update(float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    State& s = *state_;
    ApplyDeferredDestinations(s);
    PrepareSteering(s);
    ember_crowd_update(s.crowd, dt);
    FinishStep(s, dt);
}

}  // namespace ember::nav
