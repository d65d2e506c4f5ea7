#pragma once
// Navigation in the frame: the mesh built from the level's ground when the scene loads, the crowd
// on it, and once a frame (after the frame updates) the crowd update with the agents' objects
// following their agents.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/nav/crowd.h"
#include "platform/nav/nav_mesh.h"
#include "platform/runtime/frame_system.h"

namespace ember::nav {

class NavAgent;

class NavSystem : public FrameSystem {
public:
    /// Builds the mesh (replacing any earlier one and its crowd); the error text when it fails.
    std::optional<std::string> Build(const TriangleSoup& ground, const NavMeshDesc& desc = {});
    [[nodiscard]] bool HasMesh() const { return mesh_.has_value(); }
    [[nodiscard]] const NavMesh* Mesh() const { return mesh_ ? &*mesh_ : nullptr; }
    [[nodiscard]] Crowd* GetCrowd() { return crowd_.get(); }

    void OnNavigationPhase(Runtime& runtime) override;

private:
    friend class NavAgent;
    void Join(NavAgent& agent);
    void Leave(NavAgent& agent);
    void FollowGameCodeMoves();
    void CopyAgentsToObjects(float dt);

    std::optional<NavMesh> mesh_;
    std::unique_ptr<Crowd> crowd_;  // after the mesh: it walks on it
    std::vector<NavAgent*> agents_;  // live agents, borrowed
};

}  // namespace ember::nav
