#pragma once
// Agents walking over a NavMesh. Detour's crowd plans the paths, steers and keeps agents apart;
// on top of it this layer adds what the game's units rely on: a stopping distance, stop and
// release, warping with an on-mesh answer, the real velocity of each update, and a hard limit of
// speed x dt on the distance any agent covers in one update.
//
// Agents are addressed by AgentId. Calls with the empty id do nothing and getters then return
// zero, false or none. A stale id (its agent was removed) or one from another crowd is a bug in
// the caller and trips EMBER_ASSERT, so a unit that outlived its agent never quietly reaches
// another unit's. Only IsAlive answers for any id.

#include <cstddef>
#include <memory>
#include <optional>

#include <glm/vec3.hpp>

#include "platform/nav/agent_id.h"
#include "platform/nav/nav_mesh.h"

namespace ember::nav {

/// One agent's movement. Negative values read as 0.
struct AgentDesc {
    float speed = 3.5f;                   // m/s: top speed along the path
    float acceleration = 8.0f;            // m/s²: both speeding up and braking
    float radius = kDefaultAgentRadius;   // m: other agents keep this far from its centre
    float height = kDefaultAgentHeight;   // m: agents only meet when their heights overlap
    float stoppingDistance = 0.2f;        // m along the path: it comes to rest this far short
};

struct CrowdDesc {
    /// Agents on the mesh before the crowd has to grow (it doubles, keeping every agent and its
    /// destination, up to kMaxCrowdAgents): 7 armies of 16, the zones' own agents and spare.
    int capacity = 192;
    /// m: the largest radius expected; it sizes Detour's neighbour grid. Larger radii still
    /// work, only with more neighbour checks.
    float maxAgentRadius = 1.0f;
    /// Half-box, m: Add and Warp accept the nearest mesh point this close; farther, the agent
    /// stays where it was put and is off the mesh.
    glm::vec3 placementExtents{1.0f, 1.0f, 1.0f};
    /// Half-box, m: a destination snaps to the nearest mesh point this close, so an anchor over
    /// an obstacle or just past the arena's edge still gives a target.
    glm::vec3 destinationExtents{10.0f, 4.0f, 10.0f};
    /// m: agents steer apart when closer than this (or 4 radii, if more). Keep it near the
    /// spacing of a formation so neighbours make room without pushing the formation wider.
    float separationRange = 1.5f;
    float separationWeight = 1.0f;  // how hard they steer apart; 0 turns separation off
};

/// The most agents one crowd holds; Add fails beyond it (Detour indexes agents in 16 bits, and
/// no level comes close).
inline constexpr int kMaxCrowdAgents = 4096;

struct CrowdState;  // our agent slots and the backend's Detour crowd; defined in crowd.cpp

class Crowd {
public:
    /// The mesh must outlive the crowd. Throws std::bad_alloc when Detour cannot allocate.
    explicit Crowd(const NavMesh& mesh, const CrowdDesc& desc = {});
    ~Crowd();
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    /// Adds an agent at the nearest mesh point within placementExtents of `position`. With no
    /// mesh point that close it stays exactly at `position`, off the mesh, until a Warp brings
    /// it onto the mesh. Returns none (and logs why) for a non-finite position or when
    /// kMaxCrowdAgents agents already live.
    AgentId Add(glm::vec3 position, const AgentDesc& desc = {});
    /// Removes the agent; its id and every copy of it become stale.
    void Remove(AgentId id);
    [[nodiscard]] bool IsAlive(AgentId id) const;
    [[nodiscard]] std::size_t Count() const;  // agents alive, on the mesh or off it

    /// Sends the agent towards the nearest mesh point of `target` (within destinationExtents);
    /// the path is planned or adjusted during Update. Returns false, changing nothing, when the
    /// agent is off the mesh, the target is not finite, or no mesh point lies that close.
    /// Cheap when called every physics step with a target that moves a little each time.
    bool SetDestination(AgentId id, glm::vec3 target);
    /// The mesh point the agent is heading for, or none.
    [[nodiscard]] std::optional<glm::vec3> Destination(AgentId id) const;
    /// Puts the agent at once on the nearest mesh point within placementExtents of `position`
    /// and drops its destination; a stopped agent stays stopped. Returns whether it is on the
    /// mesh now. Off the mesh, it keeps `position` exactly and no longer moves. A non-finite
    /// `position` changes nothing and returns false.
    bool Warp(AgentId id, glm::vec3 position);

    /// Stands the agent still at once (velocity zero) but keeps its destination and path, like a
    /// pause; other agents cannot push it either. Release resumes the same path.
    void Stop(AgentId id);
    void Release(AgentId id);
    [[nodiscard]] bool IsStopped(AgentId id) const;

    // Setters are cheap (no re-adding or re-planning): the game sets speeds every physics step.
    void SetSpeed(AgentId id, float metresPerSecond);
    void SetAcceleration(AgentId id, float metresPerSecondSquared);
    void SetRadius(AgentId id, float metres);
    void SetStoppingDistance(AgentId id, float metres);
    [[nodiscard]] float Speed(AgentId id) const;
    [[nodiscard]] float Acceleration(AgentId id) const;
    [[nodiscard]] float Radius(AgentId id) const;
    [[nodiscard]] float StoppingDistance(AgentId id) const;

    [[nodiscard]] glm::vec3 Position(AgentId id) const;
    /// Distance covered in the last Update divided by its dt, m/s: what the agent really did,
    /// pushes from neighbours included. Zero after Add, Warp and Stop.
    [[nodiscard]] glm::vec3 Velocity(AgentId id) const;
    /// Metres left along the path to the destination (straight-line while a path is being
    /// planned); 0 without a destination.
    [[nodiscard]] float RemainingDistance(AgentId id) const;
    /// True when the agent has a destination and is within its stopping distance of it (along
    /// the path, give or take 5 cm). An agent resting there stays arrived while a nudge keeps it
    /// within the resume margin. An agent whose destination cannot be reached never arrives.
    [[nodiscard]] bool HasArrived(AgentId id) const;
    [[nodiscard]] bool IsOnMesh(AgentId id) const;

    /// Moves every agent on the mesh by `dt` seconds. Agents within their stopping distance
    /// brake to rest and start again once the destination is farther than that (by a small
    /// margin, so a nudge does not restart them). No agent leaves the mesh or moves farther
    /// than its speed x dt horizontally. A dt that is not above 0 does nothing.
    void Update(float dt);

private:
    [[nodiscard]] float DescValue(AgentId id, float AgentDesc::*field) const;
    std::unique_ptr<CrowdState> state_;
};

}  // namespace ember::nav
