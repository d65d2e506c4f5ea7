// The crowd's backend on the desktop: Detour's own library.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <new>

#include "platform/nav/crowd_backend.h"

namespace ember::nav {
namespace {

// NearestPolygon lets Detour write straight into MeshPoint::ref, so a Detour configured with wider
// polygon refs must stop the build here.
static_assert(sizeof(dtPolyRef) == sizeof(MeshPoint::ref));
static_assert(DT_CROWDAGENT_MAX_CORNERS == kMaxSteeringCorners);

constexpr float kSlideTolerance = 0.01f;  // m; a dragged path end this close reached its target
constexpr int kSearchNodes = 512;  // our own query only moves along the surface

// Each agent gets all of these. Separation also needs separationWeight, and the visibility
// shortcut looks no farther than pathOptimizationRange.
constexpr unsigned char kUpdateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                                       DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS |
                                       DT_CROWD_OPTIMIZE_TOPO;

// Detour's objects come from its own allocator, so they go back through its free functions, not
// delete.
struct FreeCrowd {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};
struct FreeQuery {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};
using CrowdPtr = std::unique_ptr<dtCrowd, FreeCrowd>;
using QueryPtr = std::unique_ptr<dtNavMeshQuery, FreeQuery>;

glm::vec3 ToVec(const float* p) { return {p[0], p[1], p[2]}; }

// A request passes through these states inside Detour. A failed request is in none of them, so
// ReadPath then reports neither planning nor valid.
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
    // The crowd samples adaptively: each pass tries 7 x 2 velocities plus a centre one, so two
    // passes give at most 2 x 15 = 30 per agent and update.
    p.adaptiveDivs = 7;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 2;
    return p;
}

CrowdPtr MakeDetourCrowd(dtNavMesh& mesh, const CrowdDesc& desc, int capacity) {
    CrowdPtr crowd(dtAllocCrowd());
    // The radius sizes the crowd's neighbour grid, whose cells must not be zero wide: a
    // maxAgentRadius of 0 becomes 0.1 m here. A crowd whose init fails is freed as the exception
    // leaves.
    if (!crowd || !crowd->init(capacity, std::max(desc.maxAgentRadius, kMinNeighbourRange), &mesh)) {
        throw std::bad_alloc();
    }
    const dtObstacleAvoidanceParams avoidance = AvoidanceParams();
    // Index 0 is the set MakeParams picks with obstacleAvoidanceType. This has to follow init,
    // which fills every set with Detour's defaults.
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

// Shortens v in place and keeps its direction: (3, 0, 4) has length 5, so a limit of 2 scales it
// by 0.4 to (1.2, 0, 1.6). Shorter vectors stay as they are.
void ClampLength(float* v, float maxLength) {
    const float length = dtVlen(v);
    if (length > maxLength) dtVscale(v, v, length > 0.0f ? maxLength / length : 0.0f);
}

}  // namespace

// Borrows the mesh from the NavMesh, which must outlive this backend because both the crowd and
// the query point into it.
struct CrowdBackend {
    dtNavMesh* mesh = nullptr;
    CrowdPtr crowd;
    QueryPtr query;  // ours, for moving along the surface; Detour's crowd keeps its own private
    dtQueryFilter filter;

    // Valid only for a slot on the mesh: a crowdIndex of -1 gives a null pointer, which is
    // dereferenced here.
    dtCrowdAgent& Agent(const AgentSlot& slot) { return *crowd->getEditableAgent(slot.crowdIndex); }
    const dtCrowdAgent& Agent(const AgentSlot& slot) const {
        return *crowd->getEditableAgent(slot.crowdIndex);
    }
};

// Defined here because CrowdBackend is an incomplete type for whoever includes the header.
void CrowdBackendDeleter::operator()(CrowdBackend* backend) const { delete backend; }

CrowdBackendPtr MakeCrowdBackend(const NavMesh& mesh, const CrowdDesc& desc, int capacity) {
    CrowdBackendPtr b(new CrowdBackend);
    b->mesh = &DetourMeshOf(mesh);
    b->crowd = MakeDetourCrowd(*b->mesh, desc, capacity);
    b->query.reset(dtAllocNavMeshQuery());
    if (!b->query || dtStatusFailed(b->query->init(b->mesh, kSearchNodes))) throw std::bad_alloc();
    return b;
}

// The new crowd is built before the old one is released, so a bad_alloc leaves the old one in
// place. Afterwards every crowdIndex handed out earlier is void; the query stays, as it depends
// only on the mesh.
void RebuildCrowd(CrowdBackend& b, const CrowdDesc& desc, int capacity) {
    b.crowd = MakeDetourCrowd(*b.mesh, desc, capacity);
}

std::optional<MeshPoint> NearestPolygon(const CrowdBackend& b, glm::vec3 point, glm::vec3 halfExtents) {
    MeshPoint found;
    const dtStatus status =
        b.query->findNearestPoly(&point.x, &halfExtents.x, &b.filter, &found.ref, &found.position.x);
    // Detour also reports success when the box touches no polygon, and then leaves the ref at 0.
    if (dtStatusFailed(status) || found.ref == 0) return std::nullopt;
    return found;
}

std::optional<PlacedAgent> AddToCrowd(CrowdBackend& b, const CrowdDesc& desc, const AgentSlot& slot,
                                      glm::vec3 point) {
    const dtCrowdAgentParams params = MakeParams(desc, slot.desc);
    const int index = b.crowd->addAgent(&point.x, &params);
    if (index < 0) return std::nullopt;
    // Detour hands out an index even when it finds no polygon near the point, and marks that agent
    // invalid. It is removed again so that it does not use up capacity.
    if (b.crowd->getAgent(index)->state != DT_CROWDAGENT_STATE_WALKING) {
        b.crowd->removeAgent(index);
        return std::nullopt;
    }
    // npos is the point after Detour snapped it to the mesh, so it can differ from the one passed
    // in.
    return PlacedAgent{index, ToVec(b.crowd->getAgent(index)->npos)};
}

void RemoveFromCrowd(CrowdBackend& b, int crowdIndex) { b.crowd->removeAgent(crowdIndex); }

// Only records the request; the search runs in later updates, and until it ends ReadPath reports
// isPlanning.
void RequestMove(CrowdBackend& b, const AgentSlot& slot) {
    b.crowd->requestMoveTarget(slot.crowdIndex, slot.destination.ref, &slot.destination.position.x);
}

bool TrySlideDestination(CrowdBackend& b, AgentSlot& slot, glm::vec3 target) {
    dtCrowdAgent& agent = b.Agent(slot);
    if (agent.targetState != DT_CROWDAGENT_TARGET_VALID) return false;
    if (agent.corridor.getLastPoly() != agent.targetRef) return false;  // partial path
    if (Distance2D(target, ToVec(agent.targetPos)) > kMaxTargetSlide) return false;
    // The corridor's end slides along the surface and stops at walls. If it halts 0.3 m short of
    // the target, the tolerance check below returns false with the end already moved, and the
    // caller's new plan then replaces that corridor.
    if (!agent.corridor.moveTargetPosition(&target.x, b.query.get(), &b.filter)) return false;
    MeshPoint end{agent.corridor.getLastPoly(), ToVec(agent.corridor.getTarget())};
    if (Distance2D(end.position, target) > kSlideTolerance) return false;
    float height = end.position.y;
    // Sliding along the surface does not correct the height, so it is read from the polygon; if
    // that fails, the slid height stays.
    if (dtStatusSucceed(b.query->getPolyHeight(end.ref, &end.position.x, &height))) {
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

PathView ReadPath(const CrowdBackend& b, const AgentSlot& slot) {
    const dtCrowdAgent& agent = b.Agent(slot);
    PathView path;
    path.isPlanning = IsPlanning(agent);
    path.isValid = agent.targetState == DT_CROWDAGENT_TARGET_VALID;
    path.targetPosition = ToVec(agent.targetPos);
    // Only the first cornerCount corners are filled. Detour stores them as flat triples, so corner
    // 2 starts at float 6.
    path.cornerCount = std::clamp(agent.ncorners, 0, kMaxSteeringCorners);
    for (int i = 0; i < path.cornerCount; ++i) path.corners[i] = ToVec(&agent.cornerVerts[i * 3]);
    return path;
}

// Writes into the live agent, which keeps its path and velocity. The query range is derived from
// the radius and must change with it. Speed is left out because PrepareAgentSteering sets it.
void PushAgentParams(CrowdBackend& b, const CrowdDesc& desc, const AgentSlot& slot) {
    dtCrowdAgentParams& params = b.Agent(slot).params;
    params.maxAcceleration = slot.desc.acceleration;
    params.radius = slot.desc.radius;
    params.collisionQueryRange = NeighbourRange(desc, slot.desc.radius);
}

void PrepareAgentSteering(CrowdBackend& b, const CrowdDesc&, const AgentSlot& slot) {
    dtCrowdAgent& agent = b.Agent(slot);
    agent.params.maxSpeed = slot.steeringSpeed;
    // Detour changes vel by no more than the acceleration allows per update, so a lower maxSpeed
    // alone would slow the agent only gradually.
    ClampLength(agent.vel, slot.stepSpeedLimit);
}

void SetAgentVelocity(CrowdBackend& b, const AgentSlot& slot, glm::vec3 velocity) {
    dtVcopy(b.Agent(slot).vel, &velocity.x);
}

void HoldAgentStill(CrowdBackend& b, const CrowdDesc&, const AgentSlot& slot) {
    dtCrowdAgent& agent = b.Agent(slot);
    agent.params.maxSpeed = 0.0f;
    dtVset(agent.vel, 0.0f, 0.0f, 0.0f);
    // Neighbours read the desired velocity too when they avoid this agent, so a stale one would
    // make it look about to walk.
    dtVset(agent.dvel, 0.0f, 0.0f, 0.0f);
    dtVset(agent.nvel, 0.0f, 0.0f, 0.0f);
}

void UpdateCrowd(CrowdBackend& b, float dt) { b.crowd->update(dt, nullptr); }

glm::vec3 AgentPosition(const CrowdBackend& b, const AgentSlot& slot) { return ToVec(b.Agent(slot).npos); }

glm::vec3 TakeStepBack(CrowdBackend& b, const AgentSlot& slot, glm::vec3 allowed, float maxStep) {
    // Still the position before the update, so the caller must store the new one in the slot only
    // after this call.
    const glm::vec3 from = slot.position;
    dtCrowdAgent& agent = b.Agent(slot);
    for (const glm::vec3& goal : {allowed, from}) {  // back to the start if a wall is in the way
        // Moving through the corridor keeps its first polygon under the agent; writing npos alone
        // would part the two.
        agent.corridor.movePosition(&goal.x, b.query.get(), &b.filter);
        dtVcopy(agent.npos, agent.corridor.getPos());
        // Sliding along a wall can end farther off than allowed: with maxStep 0.1, ending 0.15 m
        // from the start fails, and the second pass heads back to the start.
        if (Distance2D(from, ToVec(agent.npos)) <= maxStep + kStepSlack) break;
    }
    return ToVec(agent.npos);
}

}  // namespace ember::nav
