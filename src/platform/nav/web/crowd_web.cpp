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

#include "platform/log/log.h"
#include "platform/nav/crowd_slots.h"
#include "platform/nav/nav_mesh_rules.h"
#include "platform/nav/web/nav_bridge.h"

namespace ember::nav {
namespace {

// Keeps a slot for each agent beside the port's crowd and brings the two together around every
// update. A slot outlives its place in the port: an agent with no mesh nearby stays alive with
// crowdIndex -1 and can be placed later. Update sends waiting destinations, pushes speeds, lets
// the port step, then reads the positions back, cuts them to the speed limit and stores them.
// Between updates the slots are therefore the reference, and GrowCrowd rebuilds a larger port
// crowd from them.
constexpr glm::vec3 kStepStartExtents{0.1f, 1.0f, 0.1f};  // m: finds the polygon a step starts on

// Detour's DT_CROWD_ANTICIPATE_TURNS | OBSTACLE_AVOIDANCE | SEPARATION | OPTIMIZE_VIS | OPTIMIZE_TOPO.
constexpr float kUpdateFlags = 1 | 2 | 4 | 8 | 16;

// The desktop crowd's medium quality (AvoidanceParams in crowd.cpp), in the port's order.
constexpr web::AvoidanceParams kAvoidance{0.5f, 2.0f, 0.75f, 0.75f, 2.5f, 2.5f, 33, 7, 2, 2};

glm::vec3 ToVec(const float* p) { return {p[0], p[1], p[2]}; }

// The state crosses the bridge as a float, hence the cast. States 3, 4 and 5 count as planning;
// none, failed and valid do not, so a failed plan also ends the wait of a deferred destination.
bool IsPlanning(const web::AgentView& agent) {
    const int state = static_cast<int>(agent.targetState);
    return state == web::kTargetRequesting || state == web::kTargetWaitingForQueue ||
           state == web::kTargetWaitingForPath;
}

}  // namespace

// Owns the port's crowd, so it cannot be copied: two copies would free the same index. The mesh is
// only borrowed and must outlive this state.
struct CrowdState {
    int mesh = 0;  // the port's mesh
    CrowdDesc desc;
    int crowd = 0;  // the port's crowd
    int crowdCapacity = 0;
    // Slots that hold a crowdIndex. PlaceInCrowd compares it with crowdCapacity to decide when to
    // grow, so each add and remove must keep it exact.
    int agentsOnMesh = 0;
    AgentSlots agents;

    CrowdState() = default;
    CrowdState(const CrowdState&) = delete;
    CrowdState& operator=(const CrowdState&) = delete;
    ~CrowdState() {
        // Still 0 when MakePortCrowd threw in Crowd's constructor.
        if (crowd != 0) ember_crowd_free(crowd);
    }

    AgentSlot* Find(AgentId id) { return agents.Find(id); }
    const AgentSlot* Find(AgentId id) const { return agents.Find(id); }
    // A snapshot: read it again after anything that changes the agent in the port.
    [[nodiscard]] web::AgentView View(const AgentSlot& slot) const {
        web::AgentView view{};
        ember_crowd_read(crowd, slot.crowdIndex, &view);
        return view;
    }
};

AgentSlots& SlotsOf(CrowdState& state) { return state.agents; }
const AgentSlots& SlotsOf(const CrowdState& state) { return state.agents; }

namespace {

using State = CrowdState;

int MakePortCrowd(int mesh, const CrowdDesc& desc, int capacity) {
    const int crowd =
        ember_crowd_new(mesh, capacity, std::max(desc.maxAgentRadius, kMinNeighbourRange), &kAvoidance);
    if (crowd == 0) throw std::bad_alloc();
    return crowd;
}

web::CrowdAgentParams MakeParams(const CrowdDesc& crowd, const AgentSlot& slot) {
    web::CrowdAgentParams p{};
    p.radius = slot.desc.radius;
    p.height = slot.desc.height;
    p.maxAcceleration = slot.desc.acceleration;
    // The steering speed, not the agent's full speed: stopping and slowing down reach the port
    // through this value.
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

// The port may answer with a point outside the box, so each axis is checked again. With half
// extents of 0.1, 1 and 0.1, a point 0.15 m away along x is refused.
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
    // The narrow box keeps the full height, so ground almost straight above or below the target is
    // preferred to a surface off to the side. The min keeps it from reaching beyond the wide box.
    const glm::vec3 near{std::min(kNearSnapExtent, far.x), far.y, std::min(kNearSnapExtent, far.z)};
    if (auto point = FindMeshPoint(s, target, near)) return point;
    return FindMeshPoint(s, target, far);
}

// Leaves the destination and velocity in the slot for the caller to keep or clear. A slot already
// off the mesh is skipped, so the count never drops twice.
void RemoveFromCrowd(State& s, AgentSlot& slot) {
    if (!slot.IsOnMesh()) return;
    ember_crowd_remove(s.crowd, slot.crowdIndex);
    slot.crowdIndex = -1;
    --s.agentsOnMesh;
}

// PlaceInCrowd and GrowCrowd call each other. The recursion ends there because the new crowd has
// more room than the agents being moved into it: 4 agents in a full crowd of 4 go into one of up
// to 8.
bool GrowCrowd(State& s);

void PlaceInCrowd(State& s, AgentSlot& slot, glm::vec3 point) {
    if (s.agentsOnMesh == s.crowdCapacity) GrowCrowd(s);
    slot.steeringSpeed = slot.isStopped ? 0.0f : slot.desc.speed;
    const web::CrowdAgentParams params = MakeParams(s.desc, slot);
    const int index = ember_crowd_add(s.crowd, &point.x, &params);
    // The slot stays off the mesh; callers find out through IsOnMesh.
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
    // Made before the old crowd is freed: if this throws, the slots still refer to a working
    // crowd.
    const int grown = MakePortCrowd(s.mesh, s.desc, capacity);
    ember_crowd_free(s.crowd);
    s.crowd = grown;
    s.crowdCapacity = capacity;
    s.agentsOnMesh = 0;
    for (AgentSlot& slot : s.agents.All()) {
        if (!slot.isAlive || !slot.IsOnMesh()) continue;
        const glm::vec3 velocity = slot.velocity;
        // The old index belongs to the freed crowd. Clearing it first leaves the slot plainly off
        // the mesh if the port refuses the agent.
        slot.crowdIndex = -1;
        PlaceInCrowd(s, slot, slot.position);
        if (!slot.IsOnMesh()) continue;
        // A newly added agent starts at rest and without a path, so both are handed over again;
        // otherwise growing would halt the whole crowd. The stored polygon ref still holds because
        // the mesh is the same.
        ember_crowd_set_velocity(s.crowd, slot.crowdIndex, &velocity.x, 0);
        if (slot.hasDestination) RequestPath(s, slot);
    }
    log::Linef("Crowd: grew to {} agents", capacity);
    return true;
}

// Returns false with the earlier destination untouched when no mesh lies near the target.
bool ApplyDestination(State& s, AgentSlot& slot, glm::vec3 target) {
    const std::optional<MeshPoint> point = SnapDestination(s, target);
    if (!point) return false;
    const web::AgentView agent = s.View(slot);
    // A plan under way to a point close by is left to finish, and the new point waits in the slot.
    // The distance is taken from the target the port is planning for, not from the last one given,
    // so many small moves cannot add up to a large unnoticed one.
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
    for (AgentSlot& slot : s.agents.All()) {
        if (!slot.isAlive || !slot.IsOnMesh() || !slot.isDestinationDeferred) continue;
        if (IsPlanning(s.View(slot))) continue;
        RequestPath(s, slot);
    }
}

// Adds up the legs through the known corners and then to the goal: from (0, 0) by corners (3, 0)
// and (3, 4) to a goal at (3, 4) gives 3 + 4 + 0 = 7. Bends beyond the last known corner are left
// out, so a long path can read short.
float RemainingDistanceOf(const State& s, const AgentSlot& slot) {
    if (!slot.hasDestination) return 0.0f;
    const glm::vec3 goal = slot.destination.position;
    if (!slot.IsOnMesh()) return Distance2D(slot.position, goal);
    const web::AgentView agent = s.View(slot);
    // Until the port has a valid path to this destination, its corners may be missing or lead to
    // the previous one, so the straight distance stands in.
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

void PrepareSteering(State& s) {
    for (AgentSlot& slot : s.agents.All()) {
        if (!slot.isAlive || !slot.IsOnMesh()) continue;
        slot.steeringSpeed = SteeringSpeed(slot, [&] { return RemainingDistanceOf(s, slot); });
        // The full speed, not the slowed steering speed: this is the hard limit for the velocity
        // below and for the step in LimitStep, while braking near the goal is left to the port.
        slot.stepSpeedLimit = slot.isStopped ? 0.0f : slot.desc.speed;
        PushParams(s, slot);
        // A lowered speed or a stop takes hold now, not after braking at the acceleration.
        glm::vec3 velocity = ToVec(s.View(slot).velocity);
        const float length = glm::length(velocity);
        if (length > slot.stepSpeedLimit) {
            // Keeps the direction: at 5 m/s with a limit of 2 m/s the factor is 0.4.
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
    // The agent stays where it was if no polygon is found under it or the surface move fails.
    glm::vec3 kept = from;
    // With 0.1 m allowed and 0.25 m travelled, this is the point 0.4 of the way along.
    const glm::vec3 allowed = from + (moved - from) * (maxStep / travelled);
    if (auto start = FindMeshPoint(s, from, kStepStartExtents)) {
        glm::vec3 reached{0.0f};
        if (ember_nav_move_along(s.mesh, start->ref, &from.x, &allowed.x, &reached.x) != 0 &&
            Distance2D(from, reached) <= maxStep + kStepSlack) {
            kept = reached;
        }
    }
    // The port must hold the same position as the slot, or its next step would start from the
    // point just refused.
    ember_crowd_set_position(s.crowd, slot.crowdIndex, &kept.x);
    return kept;
}

void FinishStep(State& s, float dt) {
    for (AgentSlot& slot : s.agents.All()) {
        if (!slot.isAlive || !slot.IsOnMesh()) continue;
        const glm::vec3 moved = ToVec(s.View(slot).position);
        const glm::vec3 kept = LimitStep(s, slot, moved, slot.stepSpeedLimit * dt);
        // Measured from the distance really covered, so a blocked agent reads slow: 0.05 m in 0.02
        // s is 2.5 m/s. It must come before the slot's position is overwritten.
        slot.velocity = (kept - slot.position) / dt;
        slot.position = kept;
    }
}

}  // namespace

Crowd::Crowd(const NavMesh& mesh, const CrowdDesc& desc) : state_(std::make_unique<CrowdState>()) {
    State& s = *state_;
    // Only the index is kept, so the NavMesh object may be moved but its data must outlive the
    // crowd.
    s.mesh = DetourMeshOf(mesh).index;
    s.desc = desc;
    // At least 1, because GrowCrowd doubles the capacity and zero would stay zero.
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
    // Counts agents off the mesh too, since each of them may need a place in the port later.
    if (s.agents.LiveCount() >= static_cast<std::size_t>(kMaxCrowdAgents)) {
        log::Linef("Crowd: no agent added, {} agents are alive already", s.agents.LiveCount());
        return {};
    }
    AgentId id;
    AgentSlot& slot = s.agents.Acquire(id, position, desc);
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
    s.agents.Free(id);
}

bool Crowd::SetDestination(AgentId id, glm::vec3 target) {
    State& s = *state_;
    AgentSlot* slot = s.Find(id);
    if (!slot || !slot->IsOnMesh() || !IsFinite(target)) return false;
    // Compared with the target as given, not the snapped point. The stored target is left alone
    // here, so a slow drift adds up until it passes the tolerance and is applied.
    if (slot->hasDestination && glm::distance(slot->requested, target) <= kSameTarget) return true;
    if (!ApplyDestination(s, *slot, target)) return false;
    slot->requested = target;
    return true;
}

// Takes the agent out and adds it again, which drops its path. A stop survives, as PlaceInCrowd
// reads isStopped. Without mesh nearby the agent stays alive at the raw position and the result is
// false.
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
    // Set even off the mesh, so a later placement starts the agent stopped. The destination is
    // kept.
    slot->isStopped = true;
    slot->velocity = glm::vec3{0.0f};
    if (!slot->IsOnMesh()) return;
    slot->steeringSpeed = 0.0f;
    PushParams(s, *slot);
    const glm::vec3 still{0.0f};
    ember_crowd_set_velocity(s.crowd, slot->crowdIndex, &still.x, 1);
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

// An unknown id also gives 0, so use HasArrived to tell arrival: it is false for such an id.
float Crowd::RemainingDistance(AgentId id) const {
    const AgentSlot* slot = state_->Find(id);
    return slot ? RemainingDistanceOf(*state_, *slot) : 0.0f;
}

bool Crowd::HasArrived(AgentId id) const {
    const AgentSlot* slot = state_->Find(id);
    return slot && HasArrivedAt(*slot, RemainingDistanceOf(*state_, *slot));
}

void Crowd::Update(float dt) {
    // Written so that NaN is refused as well; FinishStep divides by dt.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    State& s = *state_;
    ApplyDeferredDestinations(s);
    PrepareSteering(s);
    ember_crowd_update(s.crowd, dt);
    FinishStep(s, dt);
}

}  // namespace ember::nav
