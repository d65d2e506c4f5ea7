// The browser's crowd. A crowd stands on a mesh, and the browser backend makes none yet
// (nav_mesh_web.cpp), so no crowd is ever built here: each entry point trips an assert.
#include "platform/nav/crowd.h"

#include <cstdlib>

#include "platform/debug/assert.h"

namespace ember::nav {

struct CrowdState {};

namespace {
[[noreturn]] void NoCrowd() {
    EMBER_ASSERT(!"the browser build has no navigation mesh to stand a crowd on");
    std::abort();
}
}  // namespace

Crowd::Crowd(const NavMesh&, const CrowdDesc&) { NoCrowd(); }
Crowd::~Crowd() = default;

AgentId Crowd::Add(glm::vec3, const AgentDesc&) { NoCrowd(); }
void Crowd::Remove(AgentId) { NoCrowd(); }
bool Crowd::IsAlive(AgentId) const { NoCrowd(); }
std::size_t Crowd::Count() const { NoCrowd(); }
bool Crowd::SetDestination(AgentId, glm::vec3) { NoCrowd(); }
std::optional<glm::vec3> Crowd::Destination(AgentId) const { NoCrowd(); }
bool Crowd::Warp(AgentId, glm::vec3) { NoCrowd(); }
void Crowd::Stop(AgentId) { NoCrowd(); }
void Crowd::Release(AgentId) { NoCrowd(); }
bool Crowd::IsStopped(AgentId) const { NoCrowd(); }
void Crowd::SetSpeed(AgentId, float) { NoCrowd(); }
void Crowd::SetAcceleration(AgentId, float) { NoCrowd(); }
void Crowd::SetRadius(AgentId, float) { NoCrowd(); }
void Crowd::SetStoppingDistance(AgentId, float) { NoCrowd(); }
float Crowd::Speed(AgentId) const { NoCrowd(); }
float Crowd::Acceleration(AgentId) const { NoCrowd(); }
float Crowd::Radius(AgentId) const { NoCrowd(); }
float Crowd::StoppingDistance(AgentId) const { NoCrowd(); }
float Crowd::DescValue(AgentId, float AgentDesc::*) const { NoCrowd(); }
glm::vec3 Crowd::Position(AgentId) const { NoCrowd(); }
glm::vec3 Crowd::Velocity(AgentId) const { NoCrowd(); }
float Crowd::RemainingDistance(AgentId) const { NoCrowd(); }
bool Crowd::HasArrived(AgentId) const { NoCrowd(); }
bool Crowd::IsOnMesh(AgentId) const { NoCrowd(); }
void Crowd::Update(float) { NoCrowd(); }

}  // namespace ember::nav
