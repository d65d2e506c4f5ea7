#pragma once
// The crowd's own layer over Detour (crowd.cpp, over either backend): the margins of stopping
// and arrival, the agents' slots behind their ids, and the rules that read only those slots.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/nav/agent_id.h"
#include "platform/nav/crowd.h"

namespace ember::nav {

/// m: Detour stops steering within a centimetre of a path's end, so "within the stopping
/// distance" allows this much more.
inline constexpr float kArrivalSlack = 0.05f;
/// m: an agent at rest within its stopping distance starts again only once its destination is
/// this much farther than that, so a nudge from a neighbour does not set it walking.
inline constexpr float kResumeMargin = 0.15f;
/// Braking is planned with this share of the acceleration: the velocity follows the plan a step
/// late, and the spare deceleration lets it catch up and rest at the stopping distance, not past.
inline constexpr float kBrakingShare = 0.8f;
/// m: a destination that moved less than this drags the end of the current path along instead
/// of planning a new one. Formations move their anchors centimetres per physics step, and a
/// fresh plan for every unit every step would cost more than the rest of the update.
inline constexpr float kMaxTargetSlide = 1.5f;
inline constexpr float kSameTarget = 0.001f;  // m; a repeated destination closer than this is ignored
/// m: most targets lie on the mesh, and a small box touches a few polygons instead of dozens.
inline constexpr float kNearSnapExtent = 0.5f;
inline constexpr float kStepSlack = 1e-4f;  // m; float error of Detour's own speed clamp per update
inline constexpr float kNeighbourRangeRadii = 4.0f;  // the separation range is at least 4 radii
inline constexpr float kMinNeighbourRange = 0.1f;    // m; Detour divides by the range
/// m: how far along the path Detour looks for shortcuts each update; each look is a ray cast.
inline constexpr float kPathOptimizationRange = 8.0f;
inline constexpr int kMaxSteeringCorners = 4;  // Detour's crowd steers by at most four corners

struct MeshPoint {
    std::uint32_t ref = 0;  // Detour's polygon
    glm::vec3 position{0.0f};
};

struct AgentSlot {
    std::uint32_t generation = 1;
    bool isAlive = false;
    int crowdIndex = -1;  // index in Detour's crowd; -1 while off the mesh
    AgentDesc desc;
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float stepSpeedLimit = 0.0f;  // m/s allowed in the update under way
    float steeringSpeed = 0.0f;   // m/s Detour may steer at in the update under way
    bool isStopped = false;
    bool isResting = false;  // braked to rest within its stopping distance
    bool hasDestination = false;
    // True while the destination waits for a path still being planned towards an earlier one:
    // re-requesting every step would restart that search every step.
    bool isDestinationDeferred = false;
    glm::vec3 requested{0.0f};  // the target as the game gave it
    MeshPoint destination;      // its nearest mesh point

    [[nodiscard]] bool IsOnMesh() const { return crowdIndex >= 0; }
};

/// The slots behind the ids: AgentId::slot - 1 indexes them, and a removed agent's slot is
/// reused with its generation bumped.
class AgentSlots {
public:
    /// The slot of a live id, or null.
    AgentSlot* FindLive(AgentId id);
    const AgentSlot* FindLive(AgentId id) const { return const_cast<AgentSlots*>(this)->FindLive(id); }
    /// What every call taking an id goes through: null for the empty id; a stale id (its agent
    /// was removed) or one from another crowd is a bug in the caller and trips an assert.
    AgentSlot* Find(AgentId id);
    const AgentSlot* Find(AgentId id) const { return const_cast<AgentSlots*>(this)->Find(id); }
    /// A fresh live slot for an agent at `position`, and its id in `id`.
    AgentSlot& Acquire(AgentId& id, glm::vec3 position, const AgentDesc& desc);
    /// Frees the slot of a live id (already off Detour's crowd).
    void Free(AgentId id);

    [[nodiscard]] std::size_t LiveCount() const { return liveCount_; }
    std::vector<AgentSlot>& All() { return slots_; }

private:
    std::vector<AgentSlot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::size_t liveCount_ = 0;
};

inline float Distance2D(glm::vec3 a, glm::vec3 b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

/// Whether `point` lies within the box of `halfExtents` around `centre`.
inline bool IsWithinBox(glm::vec3 point, glm::vec3 centre, glm::vec3 halfExtents) {
    return std::abs(point.x - centre.x) <= halfExtents.x && std::abs(point.y - centre.y) <= halfExtents.y &&
           std::abs(point.z - centre.z) <= halfExtents.z;
}

float NonNegative(float value);  // NaN reads as 0 too
float NeighbourRange(const CrowdDesc& crowd, float radius);

/// The speed Detour may steer the agent at this update: zero when stopped or resting, and
/// otherwise low enough near the stopping distance to brake to rest right at it. `remaining`
/// gives the distance still to go along the path, asked only when it matters.
template <typename Remaining>
float SteeringSpeed(AgentSlot& slot, Remaining remaining) {
    if (slot.isStopped) return 0.0f;
    if (!slot.hasDestination) return slot.desc.speed;
    const float beyond = remaining() - slot.desc.stoppingDistance;
    if (beyond <= kArrivalSlack) slot.isResting = true;
    if (beyond > kResumeMargin) slot.isResting = false;
    if (slot.isResting) return 0.0f;
    const float deceleration = kBrakingShare * slot.desc.acceleration;
    const float brakingSpeed = std::sqrt(2.0f * deceleration * std::max(beyond, 0.0f));
    return std::min(slot.desc.speed, brakingSpeed);
}

/// Agrees with the braking: an agent at rest counts as arrived until it would walk again.
bool HasArrivedAt(const AgentSlot& slot, float remaining);

}  // namespace ember::nav
