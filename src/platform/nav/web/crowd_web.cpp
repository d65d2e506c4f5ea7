// The crowd's backend in the browser: Detour's crowd from the web port (nav_bridge.js). The port
// exposes no path corridor edits, so two things differ in how, not in what: a moved destination
// is planned again rather than dragged along (Detour settles a short move within the same
// update), and a step pushed past the limit is taken back by moving the agent, with Detour's
// corridor following it on the next update.
#include <algorithm>
#include <new>

#include <glm/geometric.hpp>

#include "platform/nav/crowd_backend.h"
#include "platform/nav/web/nav_bridge.h"

namespace ember::nav {
namespace {

static_assert(web::kMaxViewCorners == kMaxSteeringCorners);

// Keeps a slot for each agent beside the port's crowd and brings the two together around every
// update. A slot outlives its place in the port: an agent with no mesh nearby stays alive with
// crowdIndex -1 and can be placed later. Update sends waiting destinations, pushes speeds, lets
// the port step, then reads the positions back, cuts them to the speed limit and stores them.
// Between updates the slots are therefore the reference, and GrowCrowd rebuilds a larger port
// crowd from them.
constexpr glm::vec3 kStepStartExtents{0.1f, 1.0f, 0.1f};  // m: finds the polygon a step starts on

// Detour's DT_CROWD_ANTICIPATE_TURNS | OBSTACLE_AVOIDANCE | SEPARATION | OPTIMIZE_VIS | OPTIMIZE_TOPO.
constexpr float kUpdateFlags = 1 | 2 | 4 | 8 | 16;

// The desktop crowd's medium quality (AvoidanceParams in crowd_detour.cpp), in the port's order.
constexpr web::AvoidanceParams kAvoidance{0.5f, 2.0f, 0.75f, 0.75f, 2.5f, 2.5f, 33, 7, 2, 2};

glm::vec3 ToVec(const float* p) { return {p[0], p[1], p[2]}; }

// The state crosses the bridge as a float, hence the cast. States 3, 4 and 5 count as planning;
// none, failed and valid do not, so a failed plan also ends the wait of a deferred destination.
bool IsPlanning(const web::AgentView& agent) {
    const int state = static_cast<int>(agent.targetState);
    return state == web::kTargetRequesting || state == web::kTargetWaitingForQueue ||
           state == web::kTargetWaitingForPath;
}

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

}  // namespace

struct CrowdBackend {
    int mesh = 0;   // the port's mesh
    int crowd = 0;  // the port's crowd

    CrowdBackend() = default;
    CrowdBackend(const CrowdBackend&) = delete;
    CrowdBackend& operator=(const CrowdBackend&) = delete;
    ~CrowdBackend() {
        if (crowd != 0) ember_crowd_free(crowd);
    }

    [[nodiscard]] web::AgentView View(const AgentSlot& slot) const {
        web::AgentView view{};
        ember_crowd_read(crowd, slot.crowdIndex, &view);
        return view;
    }
};

void CrowdBackendDeleter::operator()(CrowdBackend* backend) const { delete backend; }

CrowdBackendPtr MakeCrowdBackend(const NavMesh& mesh, const CrowdDesc& desc, int capacity) {
    CrowdBackendPtr b(new CrowdBackend);
    b->mesh = DetourMeshOf(mesh).index;
    b->crowd = MakePortCrowd(b->mesh, desc, capacity);
    return b;
}

void RebuildCrowd(CrowdBackend& b, const CrowdDesc& desc, int capacity) {
    const int grown = MakePortCrowd(b.mesh, desc, capacity);
    ember_crowd_free(b.crowd);
    b.crowd = grown;
}

std::optional<MeshPoint> NearestPolygon(const CrowdBackend& b, glm::vec3 point, glm::vec3 halfExtents) {
    MeshPoint found;
    found.ref = ember_nav_nearest(b.mesh, &point.x, &halfExtents.x, &found.position.x);
    if (found.ref == 0) return std::nullopt;
    return found;
}

std::optional<PlacedAgent> AddToCrowd(CrowdBackend& b, const CrowdDesc& desc, const AgentSlot& slot,
                                      glm::vec3 point) {
    const web::CrowdAgentParams params = MakeParams(desc, slot);
    glm::vec3 placed = point;  // the port writes back where Detour put the agent
    const int index = ember_crowd_add(b.crowd, &placed.x, &params);
    if (index < 0) return std::nullopt;
    return PlacedAgent{index, placed};
}

void RemoveFromCrowd(CrowdBackend& b, int crowdIndex) { ember_crowd_remove(b.crowd, crowdIndex); }

void RequestMove(CrowdBackend& b, const AgentSlot& slot) {
    ember_crowd_request(b.crowd, slot.crowdIndex, slot.destination.ref, &slot.destination.position.x);
}

bool TrySlideDestination(CrowdBackend&, AgentSlot&, glm::vec3) { return false; }

PathView ReadPath(const CrowdBackend& b, const AgentSlot& slot) {
    const web::AgentView agent = b.View(slot);
    PathView path;
    path.isPlanning = IsPlanning(agent);
    path.isValid = static_cast<int>(agent.targetState) == web::kTargetValid;
    path.targetPosition = ToVec(agent.targetPosition);
    path.cornerCount = std::clamp(static_cast<int>(agent.cornerCount), 0, kMaxSteeringCorners);
    for (int i = 0; i < path.cornerCount; ++i) path.corners[i] = ToVec(&agent.corners[i * 3]);
    return path;
}

void PushAgentParams(CrowdBackend& b, const CrowdDesc& desc, const AgentSlot& slot) {
    const web::CrowdAgentParams params = MakeParams(desc, slot);
    ember_crowd_set_params(b.crowd, slot.crowdIndex, &params);
}

void PrepareAgentSteering(CrowdBackend& b, const CrowdDesc& desc, const AgentSlot& slot) {
    PushAgentParams(b, desc, slot);
    glm::vec3 velocity = ToVec(b.View(slot).velocity);
    const float length = glm::length(velocity);
    if (length > slot.stepSpeedLimit) {
        velocity = length > 0.0f ? velocity * (slot.stepSpeedLimit / length) : glm::vec3{0.0f};
        ember_crowd_set_velocity(b.crowd, slot.crowdIndex, &velocity.x, 0);
    }
}

void SetAgentVelocity(CrowdBackend& b, const AgentSlot& slot, glm::vec3 velocity) {
    ember_crowd_set_velocity(b.crowd, slot.crowdIndex, &velocity.x, 0);
}

void HoldAgentStill(CrowdBackend& b, const CrowdDesc& desc, const AgentSlot& slot) {
    PushAgentParams(b, desc, slot);
    const glm::vec3 still{0.0f};
    ember_crowd_set_velocity(b.crowd, slot.crowdIndex, &still.x, 1);
}

void UpdateCrowd(CrowdBackend& b, float dt) { ember_crowd_update(b.crowd, dt); }

glm::vec3 AgentPosition(const CrowdBackend& b, const AgentSlot& slot) {
    return ToVec(b.View(slot).position);
}

glm::vec3 TakeStepBack(CrowdBackend& b, const AgentSlot& slot, glm::vec3 allowed, float maxStep) {
    const glm::vec3 from = slot.position;
    glm::vec3 kept = from;  // back to the start if a wall is in the way
    const std::optional<MeshPoint> start = NearestPolygon(b, from, kStepStartExtents);
    if (start && IsWithinBox(start->position, from, kStepStartExtents)) {
        glm::vec3 reached{0.0f};
        if (ember_nav_move_along(b.mesh, start->ref, &from.x, &allowed.x, &reached.x) != 0 &&
            Distance2D(from, reached) <= maxStep + kStepSlack) {
            kept = reached;
        }
    }
    ember_crowd_set_position(b.crowd, slot.crowdIndex, &kept.x);
    return kept;
}

}  // namespace ember::nav
