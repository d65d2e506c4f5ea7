#pragma once
// The few calls the crowd (crowd.cpp) makes into Detour's crowd. Two backends serve them: Detour's
// own library on the desktop (crowd_detour.cpp) and its web port in the browser
// (web/crowd_web.cpp). Everything the game relies on (slots and ids, the stopping distance,
// stop and release, warping, real velocities, the speed x dt limit) lives once in crowd.cpp;
// a backend only moves Detour's agents and reports what Detour did.
//
// Agents are named by their slot, whose crowdIndex is Detour's index; calls taking a slot are
// made only while it is on the mesh.

#include <memory>
#include <optional>

#include <glm/vec3.hpp>

#include "platform/nav/crowd.h"
#include "platform/nav/crowd_slots.h"

namespace ember::nav {

struct CrowdBackend;  // the backend's Detour crowd and mesh queries
struct CrowdBackendDeleter {
    void operator()(CrowdBackend* backend) const;
};
using CrowdBackendPtr = std::unique_ptr<CrowdBackend, CrowdBackendDeleter>;

/// What Detour's crowd knows of an agent's path.
struct PathView {
    bool isPlanning = false;  // a path towards targetPosition is still being searched
    bool isValid = false;     // a path is ready: the corners below lead along it
    glm::vec3 targetPosition{0.0f};
    int cornerCount = 0;
    glm::vec3 corners[kMaxSteeringCorners];
};

/// An agent as Detour's crowd took it in.
struct PlacedAgent {
    int crowdIndex = -1;
    glm::vec3 position{0.0f};
};

/// Throws std::bad_alloc when Detour cannot allocate.
CrowdBackendPtr MakeCrowdBackend(const NavMesh& mesh, const CrowdDesc& desc, int capacity);
/// Replaces Detour's crowd by an empty one of `capacity` agents; the caller adds them again.
void RebuildCrowd(CrowdBackend& backend, const CrowdDesc& desc, int capacity);
/// Detour's nearest polygon to `point` within the box; the point may lie outside the box (Detour
/// measures to whole polygons touching it), the caller checks.
std::optional<MeshPoint> NearestPolygon(const CrowdBackend& backend, glm::vec3 point,
                                        glm::vec3 halfExtents);

/// Adds the slot's agent at `point` on the mesh (its steeringSpeed already set); none when
/// Detour refuses it.
std::optional<PlacedAgent> AddToCrowd(CrowdBackend& backend, const CrowdDesc& desc,
                                      const AgentSlot& slot, glm::vec3 point);
void RemoveFromCrowd(CrowdBackend& backend, int crowdIndex);
/// A full plan towards the slot's destination.
void RequestMove(CrowdBackend& backend, const AgentSlot& slot);
/// Drags the end of a ready path to `target` when that is a short move along the surface,
/// setting the slot's destination; false when the caller has to plan anew (always, where the
/// backend cannot edit paths).
bool TrySlideDestination(CrowdBackend& backend, AgentSlot& slot, glm::vec3 target);
[[nodiscard]] PathView ReadPath(const CrowdBackend& backend, const AgentSlot& slot);

/// Hands Detour the slot's acceleration and radius after a change.
void PushAgentParams(CrowdBackend& backend, const CrowdDesc& desc, const AgentSlot& slot);
/// Before an update: Detour steers at the slot's steeringSpeed, and its velocity is cut to the
/// slot's stepSpeedLimit at once.
void PrepareAgentSteering(CrowdBackend& backend, const CrowdDesc& desc, const AgentSlot& slot);
void SetAgentVelocity(CrowdBackend& backend, const AgentSlot& slot, glm::vec3 velocity);
/// Stands Detour's agent still at once: no speed, no velocity, no push from others.
void HoldAgentStill(CrowdBackend& backend, const CrowdDesc& desc, const AgentSlot& slot);

void UpdateCrowd(CrowdBackend& backend, float dt);
/// Where Detour's update put the agent.
[[nodiscard]] glm::vec3 AgentPosition(const CrowdBackend& backend, const AgentSlot& slot);
/// Takes a step that went too far back to `allowed` (or, when a wall is in the way, to the
/// slot's position) along the surface, and returns where the agent is now.
glm::vec3 TakeStepBack(CrowdBackend& backend, const AgentSlot& slot, glm::vec3 allowed,
                       float maxStep);

}  // namespace ember::nav
