/*
 * Ties a component to the crowd held by the navigation service: activation joins it, deactivation
 * leaves it, and the other calls are forwarded with the agent's id. The crowd is looked up on each
 * call and may be null, in which case the queries answer false or zero and SetDestination and Warp
 * return false. Setters store their value in desc_ or isStopped_ before looking for the crowd, so
 * a change made without one is still remembered.
 */
#include "platform/nav/nav_agent.h"

#include "platform/nav/nav_system.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"

namespace ember::nav {

Crowd* NavAgent::GetCrowd() const {
    return GetRuntime().GetServices().navigation.GetCrowd();
}

void NavAgent::OnActivate() {
    GetRuntime().GetServices().navigation.Join(*this);
}

void NavAgent::OnDeactivate() {
    GetRuntime().GetServices().navigation.Leave(*this);
}

bool NavAgent::IsOnNavMesh() const {
    const Crowd* crowd = GetCrowd();
    return crowd != nullptr && crowd->IsOnMesh(id_);
}

bool NavAgent::SetDestination(glm::vec3 target) {
    Crowd* crowd = GetCrowd();
    return crowd != nullptr && crowd->SetDestination(id_, target);
}

bool NavAgent::Warp(glm::vec3 position) {
    Crowd* crowd = GetCrowd();
    if (crowd == nullptr || id_.IsNone()) return false;  // an agent that is off moves nothing
    const bool onMesh = crowd->Warp(id_, position);
    // Read back instead of reusing `position`, so that the transform and lastWritten_ hold the
    // very position the crowd reports. This happens even when the warp returned false, which keeps
    // object and agent together.
    lastWritten_ = crowd->Position(id_);
    GetTransform().SetPosition(lastWritten_);
    return onMesh;
}

void NavAgent::SetStopped(bool stopped) {
    isStopped_ = stopped;
    if (Crowd* crowd = GetCrowd()) {
        if (stopped) {
            crowd->Stop(id_);
        } else {
            crowd->Release(id_);
        }
    }
}

void NavAgent::SetSpeed(float metresPerSecond) {
    desc_.speed = metresPerSecond;
    if (Crowd* crowd = GetCrowd()) crowd->SetSpeed(id_, metresPerSecond);
}

void NavAgent::SetAcceleration(float metresPerSecondSquared) {
    desc_.acceleration = metresPerSecondSquared;
    if (Crowd* crowd = GetCrowd()) crowd->SetAcceleration(id_, metresPerSecondSquared);
}

void NavAgent::SetRadius(float metres) {
    desc_.radius = metres;
    if (Crowd* crowd = GetCrowd()) crowd->SetRadius(id_, metres);
}

void NavAgent::SetStoppingDistance(float metres) {
    desc_.stoppingDistance = metres;
    if (Crowd* crowd = GetCrowd()) crowd->SetStoppingDistance(id_, metres);
}

glm::vec3 NavAgent::Velocity() const {
    const Crowd* crowd = GetCrowd();
    return crowd != nullptr ? crowd->Velocity(id_) : glm::vec3(0.0f);
}

bool NavAgent::HasArrived() const {
    const Crowd* crowd = GetCrowd();
    return crowd != nullptr && crowd->HasArrived(id_);
}

}  // namespace ember::nav
