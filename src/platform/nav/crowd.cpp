#include "platform/nav/crowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>

#include "platform/debug/assert.h"
#include "platform/log/log.h"
#include "platform/nav/crowd_slots.h"

namespace ember::nav {
namespace {

static_assert(sizeof(dtPolyRef) == sizeof(MeshPoint::ref));

constexpr float kSlideTolerance = 0.01f;  // m; a dragged path end this close reached its target
constexpr int kSearchNodes = 512;  // our own query only moves along the surface

constexpr unsigned char kUpdateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                                       DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS |
                                       DT_CROWD_OPTIMIZE_TOPO;

struct FreeCrowd {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};
struct FreeQuery {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};
using CrowdPtr = std::unique_ptr<dtCrowd, FreeCrowd>;
using QueryPtr = std::unique_ptr<dtNavMeshQuery, FreeQuery>;

bool IsFinite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

glm::vec3 ToVec(const float* p) { return {p[0], p[1], p[2]}; }

bool IsPlanning(const dtCrowdAgent& agent) {
    return agent.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           agent.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           agent.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

/// Medium quality: the crowd's stock setting samples about three times as many velocities for
/// little visible gain with armies that mostly walk the same way.
dtObstacleAvoidanceParams AvoidanceParams() {
    dtObstacleAvoidanceParams p{};
    p.velBias = 0.5f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    p.adaptiveDivs = 7;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 2;
    return p;
}

}  // namespace

struct CrowdState {
    dtNavMesh* mesh = nullptr;
    CrowdDesc desc;
    CrowdPtr crowd;
    int crowdCapacity = 0;
    int agentsOnMesh = 0;
    QueryPtr query;  // ours, for moving along the surface; Detour's crowd keeps its own private
    dtQueryFilter filter;
    AgentSlots agents;

    AgentSlot* Find(AgentId id) { return agents.Find(id); }
    const AgentSlot* Find(AgentId id) const { return agents.Find(id); }
    dtCrowdAgent& Agent(const AgentSlot& slot) { return *crowd->getEditableAgent(slot.crowdIndex); }
    const dtCrowdAgent& Agent(const AgentSlot& slot) const {
        return *crowd->getEditableAgent(slot.crowdIndex);
    }
};

AgentSlots& SlotsOf(CrowdState& state) { return state.agents; }
const AgentSlots& SlotsOf(const CrowdState& state) { return state.agents; }

namespace {

using State = CrowdState;

CrowdPtr MakeDetourCrowd(dtNavMesh& mesh, const CrowdDesc& desc, int capacity) {
    CrowdPtr crowd(dtAllocCrowd());
    if (!crowd || !crowd->init(capacity, std::max(desc.maxAgentRadius, kMinNeighbourRange), &mesh)) {
        throw std::bad_alloc();
    }
    const dtObstacleAvoidanceParams avoidance = AvoidanceParams();
    crowd->setObstacleAvoidanceParams(0, &avoidance);
    return crowd;
}

dtCrowdAgentParams MakeParams(const CrowdDesc& crowd, const AgentDesc& desc) {
    dtCrowdAgentParams p{};
    p.radius = desc.radius;
    p.height = desc.height;
    p.maxAcceleration = desc.acceleration;
    p.maxSpeed = desc.speed;
    p.collisionQueryRange = NeighbourRange(crowd, desc.radius);
    p.pathOptimizationRange = kPathOptimizationRange;
    p.separationWeight = NonNegative(crowd.separationWeight);
    p.updateFlags = kUpdateFlags;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    p.userData = nullptr;
    return p;
}

std::optional<MeshPoint> FindMeshPoint(const State& s, glm::vec3 point, glm::vec3 halfExtents) {
    MeshPoint found;
    const dtStatus status = s.query->findNearestPoly(&point.x, &halfExtents.x, &s.filter,
                                                     &found.ref, &found.position.x);
    if (dtStatusFailed(status) || found.ref == 0) return std::nullopt;
    // Detour's nearest point may lie outside the box (it measures to whole polygons touching
    // it); an agent is never snapped farther than it asked.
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
    s.crowd->removeAgent(slot.crowdIndex);
    slot.crowdIndex = -1;
    --s.agentsOnMesh;
}

bool GrowCrowd(State& s);

/// Adds the slot's agent to Detour's crowd at `point`, which must be on the mesh.
void PlaceInCrowd(State& s, AgentSlot& slot, glm::vec3 point) {
    if (s.agentsOnMesh == s.crowdCapacity) GrowCrowd(s);
    const dtCrowdAgentParams params = MakeParams(s.desc, slot.desc);
    const int index = s.crowd->addAgent(&point.x, &params);
    if (index < 0) return;  // cannot happen: Add caps live agents at the most the crowd grows to
    if (s.crowd->getAgent(index)->state != DT_CROWDAGENT_STATE_WALKING) {
        s.crowd->removeAgent(index);
        return;
    }
    slot.crowdIndex = index;
    slot.position = ToVec(s.crowd->getAgent(index)->npos);
    ++s.agentsOnMesh;
}

/// Sends Detour's agent to the slot's destination with a full plan.
void RequestPath(State& s, AgentSlot& slot) {
    s.crowd->requestMoveTarget(slot.crowdIndex, slot.destination.ref,
                               &slot.destination.position.x);
    slot.isDestinationDeferred = false;
}

/// Moves a new, larger Detour crowd under the same slots: ids stay valid and every agent keeps
/// its place, velocity, stop and destination (the paths are planned again).
bool GrowCrowd(State& s) {
    if (s.crowdCapacity >= kMaxCrowdAgents) return false;
    const int capacity = std::min(s.crowdCapacity * 2, kMaxCrowdAgents);
    s.crowd = MakeDetourCrowd(*s.mesh, s.desc, capacity);
    s.crowdCapacity = capacity;
    s.agentsOnMesh = 0;
    for (AgentSlot& slot : s.agents.All()) {
        if (!slot.isAlive || !slot.IsOnMesh()) continue;
        const glm::vec3 velocity = slot.velocity;
        slot.crowdIndex = -1;
        PlaceInCrowd(s, slot, slot.position);
        if (!slot.IsOnMesh()) continue;
        dtVcopy(s.Agent(slot).vel, &velocity.x);
        if (slot.hasDestination) RequestPath(s, slot);
    }
    log::Linef("Crowd: grew to {} agents", capacity);
    return true;
}

/// Drags the end of the agent's path to `target` when that is a short move along the surface
/// from where it ends now. Returns false (the caller plans anew) otherwise.
bool TrySlideDestination(State& s, AgentSlot& slot, glm::vec3 target) {
    dtCrowdAgent& agent = s.Agent(slot);
    if (agent.targetState != DT_CROWDAGENT_TARGET_VALID) return false;
    if (agent.corridor.getLastPoly() != agent.targetRef) return false;  // partial path
    if (Distance2D(target, ToVec(agent.targetPos)) > kMaxTargetSlide) return false;
    if (!agent.corridor.moveTargetPosition(&target.x, s.query.get(), &s.filter)) return false;
    MeshPoint end{agent.corridor.getLastPoly(), ToVec(agent.corridor.getTarget())};
    if (Distance2D(end.position, target) > kSlideTolerance) return false;
    float height = end.position.y;
    if (dtStatusSucceed(s.query->getPolyHeight(end.ref, &end.position.x, &height))) {
        end.position.y = height;
    }
    // Detour replans from these when the path becomes invalid, so they must follow the slide.
    agent.targetRef = end.ref;
    dtVcopy(agent.targetPos, &end.position.x);
    slot.destination = end;
    slot.hasDestination = true;
    slot.isDestinationDeferred = false;
    return true;
}

bool ApplyDestination(State& s, AgentSlot& slot, glm::vec3 target) {
    if (TrySlideDestination(s, slot, target)) return true;  // only once a path is ready
    const std::optional<MeshPoint> point = SnapDestination(s, target);
    if (!point) return false;
    const dtCrowdAgent& agent = s.Agent(slot);
    const bool canWait = slot.hasDestination && IsPlanning(agent) &&
                         Distance2D(point->position, ToVec(agent.targetPos)) <= kMaxTargetSlide;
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
        if (IsPlanning(s.Agent(slot))) continue;
        slot.isDestinationDeferred = false;
        const MeshPoint wanted = slot.destination;
        if (!TrySlideDestination(s, slot, wanted.position)) {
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
    if (!slot.IsOnMesh()) return Distance2D(slot.position, goal);
    const dtCrowdAgent& agent = s.Agent(slot);
    if (slot.isDestinationDeferred || agent.targetState != DT_CROWDAGENT_TARGET_VALID) {
        return Distance2D(slot.position, goal);
    }
    float total = 0.0f;
    glm::vec3 from = slot.position;
    const int corners = std::clamp(agent.ncorners, 0, DT_CROWDAGENT_MAX_CORNERS);
    for (int i = 0; i < corners; ++i) {
        const glm::vec3 corner = ToVec(&agent.cornerVerts[i * 3]);
        total += Distance2D(from, corner);
        from = corner;
    }
    return total + Distance2D(from, goal);
}

void ClampLength(float* v, float maxLength) {
    const float length = dtVlen(v);
    if (length > maxLength) dtVscale(v, v, length > 0.0f ? maxLength / length : 0.0f);
}

void PrepareSteering(State& s) {
    for (AgentSlot& slot : s.agents.All()) {
        if (!slot.isAlive || !slot.IsOnMesh()) continue;
        dtCrowdAgent& agent = s.Agent(slot);
        agent.params.maxSpeed = SteeringSpeed(slot, [&] { return RemainingDistanceOf(s, slot); });
        slot.stepSpeedLimit = slot.isStopped ? 0.0f : slot.desc.speed;
        // A lowered speed or a stop takes hold now, not after braking at the acceleration.
        ClampLength(agent.vel, slot.stepSpeedLimit);
    }
}

/// Takes back the part of a step beyond the agent's speed x dt (Detour's collision pushes are
/// not bounded by speed) by moving back along the surface, so the agent stays on the mesh.
glm::vec3 LimitStep(State& s, AgentSlot& slot, glm::vec3 moved, float maxStep) {
    const glm::vec3 from = slot.position;
    const float travelled = Distance2D(from, moved);
    if (travelled <= maxStep + kStepSlack) return moved;
    dtCrowdAgent& agent = s.Agent(slot);
    const glm::vec3 allowed = from + (moved - from) * (maxStep / travelled);
    for (const glm::vec3& goal : {allowed, from}) {  // back to the start if a wall is in the way
        agent.corridor.movePosition(&goal.x, s.query.get(), &s.filter);
        dtVcopy(agent.npos, agent.corridor.getPos());
        if (Distance2D(from, ToVec(agent.npos)) <= maxStep + kStepSlack) break;
    }
    return ToVec(agent.npos);
}

void FinishStep(State& s, float dt) {
    for (AgentSlot& slot : s.agents.All()) {
        if (!slot.isAlive || !slot.IsOnMesh()) continue;
        const glm::vec3 moved = ToVec(s.Agent(slot).npos);
        const glm::vec3 kept = LimitStep(s, slot, moved, slot.stepSpeedLimit * dt);
        slot.velocity = (kept - slot.position) / dt;
        slot.position = kept;
    }
}

}  // namespace

Crowd::Crowd(const NavMesh& mesh, const CrowdDesc& desc) : state_(std::make_unique<CrowdState>()) {
    State& s = *state_;
    s.mesh = &DetourMeshOf(mesh);
    s.desc = desc;
    s.crowdCapacity = std::clamp(desc.capacity, 1, kMaxCrowdAgents);
    s.crowd = MakeDetourCrowd(*s.mesh, desc, s.crowdCapacity);
    s.query.reset(dtAllocNavMeshQuery());
    if (!s.query || dtStatusFailed(s.query->init(s.mesh, kSearchNodes))) throw std::bad_alloc();
}

Crowd::~Crowd() = default;

AgentId Crowd::Add(glm::vec3 position, const AgentDesc& desc) {
    State& s = *state_;
    if (!IsFinite(position)) {
        log::Line("Crowd: no agent added, its position is not finite");
        return {};
    }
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
    if (slot->hasDestination && glm::distance(slot->requested, target) <= kSameTarget) return true;
    if (!ApplyDestination(s, *slot, target)) return false;
    slot->requested = target;
    return true;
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
    dtCrowdAgent& agent = s.Agent(*slot);
    agent.params.maxSpeed = 0.0f;
    dtVset(agent.vel, 0.0f, 0.0f, 0.0f);
    dtVset(agent.dvel, 0.0f, 0.0f, 0.0f);
    dtVset(agent.nvel, 0.0f, 0.0f, 0.0f);
}

void Crowd::SetAcceleration(AgentId id, float metresPerSecondSquared) {
    State& s = *state_;
    AgentSlot* slot = s.Find(id);
    if (!slot) return;
    slot->desc.acceleration = NonNegative(metresPerSecondSquared);
    if (slot->IsOnMesh()) s.Agent(*slot).params.maxAcceleration = slot->desc.acceleration;
}

void Crowd::SetRadius(AgentId id, float metres) {
    State& s = *state_;
    AgentSlot* slot = s.Find(id);
    if (!slot) return;
    slot->desc.radius = NonNegative(metres);
    if (!slot->IsOnMesh()) return;
    dtCrowdAgentParams& params = s.Agent(*slot).params;
    params.radius = slot->desc.radius;
    params.collisionQueryRange = NeighbourRange(s.desc, slot->desc.radius);
}

float Crowd::RemainingDistance(AgentId id) const {
    const AgentSlot* slot = state_->Find(id);
    return slot ? RemainingDistanceOf(*state_, *slot) : 0.0f;
}

bool Crowd::HasArrived(AgentId id) const {
    const AgentSlot* slot = state_->Find(id);
    return slot && HasArrivedAt(*slot, RemainingDistanceOf(*state_, *slot));
}

void Crowd::Update(float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    State& s = *state_;
    ApplyDeferredDestinations(s);
    PrepareSteering(s);
    s.crowd->update(dt, nullptr);
    // After the crowd update, not before: Detour moves agents in its own buffers.
    FinishStep(s, dt);
}

}  // namespace ember::nav
