#pragma once
// A navigation agent on an object: while it is active and enabled it is an agent of the crowd and
// the crowd moves the object; switched off it leaves the crowd and the object stays where it is.
// The transform and the agent always agree: the agent's moves write the transform, and a position
// that game code writes while the agent is on moves the agent there (onto the nearest point of
// the mesh). Values set while the agent is off are kept for when it comes back.
#include <glm/glm.hpp>

#include "platform/nav/agent_id.h"
#include "platform/nav/crowd.h"
#include "platform/runtime/component.h"

namespace ember::nav {

class NavSystem;

class NavAgent : public Component {
public:
    NavAgent(GameObject& object, AgentDesc desc = {}) : Component(object), desc_(desc) {}

    /// Whether the agent stands on the navigation mesh (false while off).
    [[nodiscard]] bool IsOnNavMesh() const;
    /// Heads for `target`; false when the agent is off or off the mesh.
    bool SetDestination(glm::vec3 target);
    /// Moves the agent (and its object) at once; true when it is on the mesh there. An agent that
    /// is off moves nothing (a dead unit kept in formation stays where it fell).
    bool Warp(glm::vec3 position);
    [[nodiscard]] bool IsStopped() const { return isStopped_; }
    /// Stopped: keeps its path but stands still. Released: walks its path again.
    void SetStopped(bool stopped);

    [[nodiscard]] float Speed() const { return desc_.speed; }
    void SetSpeed(float metresPerSecond);
    [[nodiscard]] float Acceleration() const { return desc_.acceleration; }
    void SetAcceleration(float metresPerSecondSquared);
    [[nodiscard]] float Radius() const { return desc_.radius; }
    void SetRadius(float metres);
    [[nodiscard]] float StoppingDistance() const { return desc_.stoppingDistance; }
    void SetStoppingDistance(float metres);
    /// The real velocity of the last update (zero while off).
    [[nodiscard]] glm::vec3 Velocity() const;
    [[nodiscard]] bool HasArrived() const;
    [[nodiscard]] AgentId Id() const { return id_; }

    bool updateRotation = true;     // turn the object along its walk
    float angularSpeed = 360.0f;    // degrees per second for that turn

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    friend class NavSystem;
    [[nodiscard]] Crowd* GetCrowd() const;

    AgentDesc desc_;
    AgentId id_;
    bool isStopped_ = false;
    glm::vec3 lastWritten_{0.0f};  // where the agent last put the object
};

}  // namespace ember::nav
