#include "platform/nav/nav_system.h"

#include <algorithm>

#include "platform/math/rotation.h"
#include "platform/nav/nav_agent.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"

namespace ember::nav {
namespace {
constexpr float kTurnSpeedThreshold = 0.1f;  // m/s; slower than this an agent keeps its facing
// m; a transform this close to where the agent put it was not moved by game code (float round
// trips through the parents differ in the last bits, and a warp would drop the agent's path).
constexpr float kMovedTolerance = 1e-4f;
}  // namespace

std::optional<std::string> NavSystem::Build(const TriangleSoup& ground, const NavMeshDesc& desc) {
    crowd_.reset();
    mesh_.reset();
    auto built = BuildNavMesh(ground, desc);
    if (auto* error = std::get_if<NavMeshError>(&built)) return error->reason;
    mesh_.emplace(std::move(std::get<NavMesh>(built)));
    crowd_ = std::make_unique<Crowd>(*mesh_);
    // Agents that were already on (built before the mesh) join now.
    for (NavAgent* agent : agents_) {
        agent->id_ = crowd_->Add(agent->GetTransform().Position(), agent->desc_);
        if (agent->isStopped_) crowd_->Stop(agent->id_);
        agent->lastWritten_ = crowd_->Position(agent->id_);
    }
    return std::nullopt;
}

void NavSystem::Join(NavAgent& agent) {
    agents_.push_back(&agent);
    if (!crowd_) return;
    agent.id_ = crowd_->Add(agent.GetTransform().Position(), agent.desc_);
    if (agent.isStopped_) crowd_->Stop(agent.id_);
    agent.lastWritten_ = crowd_->Position(agent.id_);
    // The crowd put the agent on the nearest mesh point: the object stands there too. Left where
    // it was, the next frame would read the gap as a move by game code and warp the agent,
    // dropping a destination given in between.
    if (crowd_->IsOnMesh(agent.id_)) agent.GetTransform().SetPosition(agent.lastWritten_);
}

void NavSystem::Leave(NavAgent& agent) {
    if (crowd_) crowd_->Remove(agent.id_);
    agent.id_ = {};
    std::erase(agents_, &agent);
}

void NavSystem::FollowGameCodeMoves() {
    for (NavAgent* agent : agents_) {
        const glm::vec3 position = agent->GetTransform().Position();
        if (glm::length(position - agent->lastWritten_) > kMovedTolerance) agent->Warp(position);
    }
}

void NavSystem::CopyAgentsToObjects(float dt) {
    for (NavAgent* agent : agents_) {
        if (!crowd_->IsOnMesh(agent->id_)) continue;
        Transform& transform = agent->GetTransform();
        agent->lastWritten_ = crowd_->Position(agent->id_);
        transform.SetPosition(agent->lastWritten_);
        const glm::vec3 velocity = crowd_->Velocity(agent->id_);
        const glm::vec3 flat(velocity.x, 0.0f, velocity.z);
        if (agent->updateRotation && glm::length(flat) > kTurnSpeedThreshold) {
            transform.SetRotation(math::RotateTowards(transform.Rotation(), math::LookRotation(flat),
                                                      glm::radians(agent->angularSpeed) * dt));
        }
    }
}

void NavSystem::OnNavigationPhase(Runtime& runtime) {
    if (!crowd_) return;
    const float dt = runtime.GetClock().DeltaTime();
    FollowGameCodeMoves();
    if (dt <= 0.0f) return;  // time stands still
    crowd_->Update(dt);
    CopyAgentsToObjects(dt);
}

}  // namespace ember::nav
