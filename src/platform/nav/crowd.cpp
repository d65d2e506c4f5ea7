// The crowd over either backend (crowd_backend.h): the ids and slots, the stopping distance,
// stop and release, warping with an on-mesh answer, real velocities and the speed x dt limit.
#include "platform/nav/crowd.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/log/log.h"
#include "platform/nav/crowd_backend.h"
#include "platform/nav/crowd_slots.h"
#include "platform/nav/nav_mesh_rules.h"

namespace ember::nav {

// The state behind one Crowd, passed to the helpers below. crowdCapacity is the size the backend
// was last built for, and agentsOnMesh counts the slots holding a crowdIndex, so any change of a
// slot's crowdIndex must keep that count in step. Agents off the mesh live in the slots alone.
struct CrowdState {
    CrowdDesc desc;
    int crowdCapacity = 0;
    int agentsOnMesh = 0;
    AgentSlots agents;
    CrowdBackendPtr backend;

    AgentSlot* Find(AgentId id) { return agents.Find(id); }
    const AgentSlot* Find(AgentId id) const { return agents.Find(id); }
};

namespace {

using State = CrowdState;

std::optional<MeshPoint> FindMeshPoint(const State& s, glm::vec3 point, glm::vec3 halfExtents) {
    const std::optional<MeshPoint> found = NearestPolygon(*s.backend, point, halfExtents);
    // An agent is never snapped farther than it asked.
    if (!found || !IsWithinBox(found->position, point, halfExtents)) {
        return std::nullopt;
    }
    return found;
}

// Tries a box narrowed in x and z first, so a close mesh point wins, and searches the full box
// only when that finds nothing. The min keeps the first box inside destinationExtents when those
// are small.
std::optional<MeshPoint> SnapDestination(const State& s, glm::vec3 target) {
    const glm::vec3 far = s.desc.destinationExtents;
    const glm::vec3 near{std::min(kNearSnapExtent, far.x), far.y, std::min(kNearSnapExtent, far.z)};
    if (auto point = FindMeshPoint(s, target, near)) return point;
    return FindMeshPoint(s, target, far);
}

// Does nothing for an agent already off the mesh, so Remove and Warp call it without checking.
void TakeOffMesh(State& s, AgentSlot& slot) {
    if (!slot.IsOnMesh()) return;
    RemoveFromCrowd(*s.backend, slot.crowdIndex);
    slot.crowdIndex = -1;
    --s.agentsOnMesh;
}

// Declared early because PlaceInCrowd and GrowCrowd call each other. The recursion ends there:
// growth restarts the count at 0 and re-adds at most the old capacity, which never fills the
// larger crowd.
bool GrowCrowd(State& s);

/// Adds the slot's agent to Detour's crowd at `point`, which must be on the mesh.
void PlaceInCrowd(State& s, AgentSlot& slot, glm::vec3 point) {
    if (s.agentsOnMesh == s.crowdCapacity) GrowCrowd(s);
    slot.steeringSpeed = slot.isStopped ? 0.0f : slot.desc.speed;
    // None cannot happen for want of room: Add caps live agents at the most the crowd grows to.
    const std::optional<PlacedAgent> placed = AddToCrowd(*s.backend, s.desc, slot, point);
    if (!placed) return;
    // Until this is set the slot counts as off the mesh, which is also how a failed placement
    // leaves it.
    slot.crowdIndex = placed->crowdIndex;
    slot.position = placed->position;
    ++s.agentsOnMesh;
}

void PlaceNear(State& s, AgentSlot& slot, glm::vec3 position) {
    if (auto point = FindMeshPoint(s, position, s.desc.placementExtents)) {
        PlaceInCrowd(s, slot, point->position);
    }
}

/// Sends Detour's agent to the slot's destination with a full plan.
void RequestPath(State& s, AgentSlot& slot) {
    RequestMove(*s.backend, slot);
    // The request carries the newest destination, so nothing is left to apply later.
    slot.isDestinationDeferred = false;
}

/// Moves a new, larger Detour crowd under the same slots: ids stay valid and every agent keeps
/// its place, velocity, stop and destination (the paths are planned again).
bool GrowCrowd(State& s) {
    if (s.crowdCapacity >= kMaxCrowdAgents) return false;
    // From 192 the sizes run 384, 768, 1536, 3072 and then 4096, where the cap cuts the last
    // doubling short.
    const int capacity = std::min(s.crowdCapacity * 2, kMaxCrowdAgents);
    RebuildCrowd(*s.backend, s.desc, capacity);
    s.crowdCapacity = capacity;
    // PlaceInCrowd counts each agent again as it goes into the new crowd; keeping the old number
    // would count them twice.
    s.agentsOnMesh = 0;
    for (AgentSlot& slot : s.agents.All()) {
        if (!slot.isAlive || !slot.IsOnMesh()) continue;
        const glm::vec3 velocity = slot.velocity;
        // The old index belongs to the crowd just replaced. Clearing it first lets the check after
        // PlaceInCrowd tell whether the agent really got a new place.
        slot.crowdIndex = -1;
        PlaceInCrowd(s, slot, slot.position);
        if (!slot.IsOnMesh()) continue;
        SetAgentVelocity(*s.backend, slot, velocity);
        if (slot.hasDestination) RequestPath(s, slot);
    }
    log::Linef("Crowd: grew to {} agents", capacity);
    return true;
}

// Takes the cheapest way that works: slide the end of a ready path, wait for a plan in progress,
// or request a full plan. When no mesh point is found it returns before touching the slot's
// destination.
bool ApplyDestination(State& s, AgentSlot& slot, glm::vec3 target) {
    if (TrySlideDestination(*s.backend, slot, target)) return true;  // only once a path is ready
    const std::optional<MeshPoint> point = SnapDestination(s, target);
    if (!point) return false;
    const PathView path = ReadPath(*s.backend, slot);
    // A target that moves every step would otherwise restart planning each time. The distance is
    // measured from the target being planned for, not from the last deferred one, so many small
    // moves cannot add up past kMaxTargetSlide.
    const bool canWait = slot.hasDestination && path.isPlanning &&
                         Distance2D(point->position, path.targetPosition) <= kMaxTargetSlide;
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
    for (AgentSlot& slot : s.agents.All()) {
        if (!slot.isAlive || !slot.IsOnMesh() || !slot.isDestinationDeferred) continue;
        if (ReadPath(*s.backend, slot).isPlanning) continue;
        slot.isDestinationDeferred = false;
        // Kept as a copy because the slide works on the slot itself; the full request below must
        // start from the destination that was asked for.
        const MeshPoint wanted = slot.destination;
        if (!TrySlideDestination(*s.backend, slot, wanted.position)) {
            slot.destination = wanted;
            RequestPath(s, slot);
        }
    }
}

/// Path length still to go: through the corners Detour steers by, then straight on from the
/// last one it sees. Straight-line while a path is being planned.
float RemainingDistanceOf(const State& s, const AgentSlot& slot) {
    if (!slot.hasDestination) return 0.0f;
    const glm::vec3 goal = slot.destination.position;
    // While a destination is deferred the path still leads to the previous target, so its corners
    // would measure the wrong way.
    if (!slot.IsOnMesh() || slot.isDestinationDeferred) return Distance2D(slot.position, goal);
    const PathView path = ReadPath(*s.backend, slot);
    if (!path.isValid) return Distance2D(slot.position, goal);
    float total = 0.0f;
    glm::vec3 from = slot.position;
    const int corners = std::clamp(path.cornerCount, 0, kMaxSteeringCorners);
    for (int i = 0; i < corners; ++i) {
        total += Distance2D(from, path.corners[i]);
        from = path.corners[i];
    }
    // With the agent at (0, 0), corners at (3, 0) and (3, 4) and the goal at (3, 10), this gives 3
    // + 4 + 6 = 13 m. When the last corner is the goal, the final leg adds 0.
    return total + Distance2D(from, goal);
}

void PrepareSteering(State& s) {
    for (AgentSlot& slot : s.agents.All()) {
        if (!slot.isAlive || !slot.IsOnMesh()) continue;
        // The distance is passed as a callable, so the corners are walked only if SteeringSpeed
        // asks for it.
        slot.steeringSpeed = SteeringSpeed(slot, [&] { return RemainingDistanceOf(s, slot); });
        // The limit is the full speed, not steeringSpeed: an agent resting at its destination can
        // still be pushed aside, while a stopped one gets 0 and stays put.
        slot.stepSpeedLimit = slot.isStopped ? 0.0f : slot.desc.speed;
        // A lowered speed or a stop takes hold now, not after braking at the acceleration.
        PrepareAgentSteering(*s.backend, s.desc, slot);
    }
}

/// Takes back the part of a step beyond the agent's speed x dt (Detour's collision pushes are
/// not bounded by speed) by moving back along the surface, so the agent stays on the mesh.
glm::vec3 LimitStep(State& s, const AgentSlot& slot, glm::vec3 moved, float maxStep) {
    const glm::vec3 from = slot.position;
    const float travelled = Distance2D(from, moved);
    if (travelled <= maxStep + kStepSlack) return moved;
    // At 3.5 m/s and a dt of 0.02 s maxStep is 0.07 m; a move of 0.10 m is scaled by 0.7. The
    // shortened straight line may miss the surface, so the backend makes the actual move back.
    const glm::vec3 allowed = from + (moved - from) * (maxStep / travelled);
    return TakeStepBack(*s.backend, slot, allowed, maxStep);
}

void FinishStep(State& s, float dt) {
    for (AgentSlot& slot : s.agents.All()) {
        if (!slot.isAlive || !slot.IsOnMesh()) continue;
        const glm::vec3 moved = AgentPosition(*s.backend, slot);
        const glm::vec3 kept = LimitStep(s, slot, moved, slot.stepSpeedLimit * dt);
        // Must come before the position is overwritten, as it needs the old one. 0.07 m kept over
        // 0.02 s reads as 3.5 m/s.
        slot.velocity = (kept - slot.position) / dt;
        slot.position = kept;
    }
}

}  // namespace

Crowd::Crowd(const NavMesh& mesh, const CrowdDesc& desc) : state_(std::make_unique<CrowdState>()) {
    State& s = *state_;
    s.desc = desc;
    // desc keeps the capacity as given, so later code must read crowdCapacity: a request for 0
    // becomes 1, and one for 10000 becomes 4096.
    s.crowdCapacity = std::clamp(desc.capacity, 1, kMaxCrowdAgents);
    s.backend = MakeCrowdBackend(mesh, desc, s.crowdCapacity);
}

// Defined here, where CrowdState is complete, because the unique_ptr must be able to delete it.
Crowd::~Crowd() = default;

AgentId Crowd::Add(glm::vec3 position, const AgentDesc& desc) {
    State& s = *state_;
    if (!IsFinite(position)) {
        log::Line("Crowd: no agent added, its position is not finite");
        return {};
    }
    // Agents off the mesh count too, since a Warp may bring any of them into the crowd later.
    if (s.agents.LiveCount() >= static_cast<std::size_t>(kMaxCrowdAgents)) {
        log::Linef("Crowd: no agent added, {} agents are alive already", s.agents.LiveCount());
        return {};
    }
    AgentId id;
    AgentSlot& slot = s.agents.Acquire(id, position, desc);
    // The id is returned even when this finds no mesh point; the agent then lives off the mesh.
    PlaceNear(s, slot, position);
    return id;
}

void Crowd::Remove(AgentId id) {
    State& s = *state_;
    AgentSlot* slot = s.Find(id);
    if (!slot) return;
    // Goes before Free, while the slot still knows its crowdIndex; otherwise Detour would keep an
    // agent that no slot owns.
    TakeOffMesh(s, *slot);
    s.agents.Free(id);
}

bool Crowd::IsAlive(AgentId id) const { return state_->agents.FindLive(id) != nullptr; }

std::size_t Crowd::Count() const { return state_->agents.LiveCount(); }

bool Crowd::SetDestination(AgentId id, glm::vec3 target) {
    State& s = *state_;
    AgentSlot* slot = s.Find(id);
    if (!slot || !slot->IsOnMesh() || !IsFinite(target)) return false;
    // Compares with the raw target, not the snapped point, which can lie metres away when the
    // target is over an obstacle. requested stays unchanged here, so a slow drift adds up until it
    // passes kSameTarget and is applied.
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
    TakeOffMesh(s, *slot);
    slot->hasDestination = false;
    slot->isDestinationDeferred = false;
    slot->isResting = false;
    slot->velocity = glm::vec3{0.0f};
    // Set before the placement, so that an agent finding no mesh point keeps exactly this
    // position.
    slot->position = position;
    PlaceNear(s, *slot, position);
    return slot->IsOnMesh();
}

void Crowd::Stop(AgentId id) {
    State& s = *state_;
    AgentSlot* slot = s.Find(id);
    if (!slot) return;
    // Recorded off the mesh as well, so a later Warp places the agent with a steering speed of 0.
    slot->isStopped = true;
    slot->velocity = glm::vec3{0.0f};
    if (!slot->IsOnMesh()) return;
    slot->steeringSpeed = 0.0f;
    HoldAgentStill(*s.backend, s.desc, *slot);
}

void Crowd::Release(AgentId id) {
    // Clearing the flag is enough: the next Update works out the steering speed again, and the
    // destination was never dropped.
    if (AgentSlot* slot = state_->Find(id)) slot->isStopped = false;
}

bool Crowd::IsStopped(AgentId id) const {
    const AgentSlot* slot = state_->Find(id);
    return slot && slot->isStopped;
}

void Crowd::SetSpeed(AgentId id, float metresPerSecond) {
    // Nothing is pushed to the backend here, because PrepareSteering reads the speed afresh in
    // every Update.
    if (AgentSlot* slot = state_->Find(id)) slot->desc.speed = NonNegative(metresPerSecond);
}

void Crowd::SetAcceleration(AgentId id, float metresPerSecondSquared) {
    State& s = *state_;
    AgentSlot* slot = s.Find(id);
    if (!slot) return;
    slot->desc.acceleration = NonNegative(metresPerSecondSquared);
    if (slot->IsOnMesh()) PushAgentParams(*s.backend, s.desc, *slot);
}

void Crowd::SetRadius(AgentId id, float metres) {
    State& s = *state_;
    AgentSlot* slot = s.Find(id);
    if (!slot) return;
    slot->desc.radius = NonNegative(metres);
    if (slot->IsOnMesh()) PushAgentParams(*s.backend, s.desc, *slot);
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
    return slot ? slot->desc.*field : 0.0f;  // the empty id reads as zero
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
    return slot && HasArrivedAt(*slot, RemainingDistanceOf(*state_, *slot));
}

bool Crowd::IsOnMesh(AgentId id) const {
    const AgentSlot* slot = state_->Find(id);
    return slot && slot->IsOnMesh();
}

void Crowd::Update(float dt) {
    // Written as a negated comparison so that NaN is rejected too. FinishStep divides by dt and
    // relies on this check.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    State& s = *state_;
    // Goes before steering, because applying a deferred destination changes the remaining distance
    // that the steering speed may depend on.
    ApplyDeferredDestinations(s);
    PrepareSteering(s);
    UpdateCrowd(*s.backend, dt);
    // After the crowd update, not before: Detour moves agents in its own buffers.
    FinishStep(s, dt);
}

}  // namespace ember::nav
