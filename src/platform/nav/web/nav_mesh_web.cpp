// The browser's navigation backend. Detour itself is not built for the web here; its JavaScript
// port is to be bridged in through emscripten's interop. Until then the browser build has no
// walkable mesh: building one fails with a reason, which the navigation system passes on, and
// nothing can reach a mesh's queries.
#include "platform/nav/nav_mesh.h"

#include "platform/debug/assert.h"

namespace ember::nav {

struct NavMeshData {
    NavMeshDesc desc;
};

NavMesh::NavMesh(std::unique_ptr<NavMeshData> data) : data_(std::move(data)) {}
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;
NavMesh::~NavMesh() = default;

NavMeshOrError BuildNavMesh(const TriangleSoup&, const NavMeshDesc&) {
    return NavMeshError{"navigation meshes are not built in the browser yet"};
}

// No mesh is ever made in this backend, so these are never called.
std::optional<glm::vec3> NavMesh::NearestPoint(glm::vec3, glm::vec3) const {
    EMBER_ASSERT(data_ != nullptr);
    return std::nullopt;
}
bool NavMesh::IsOnMesh(glm::vec3, float) const {
    EMBER_ASSERT(data_ != nullptr);
    return false;
}
glm::vec3 NavMesh::RandomPoint(const std::function<float()>&) const {
    EMBER_ASSERT(data_ != nullptr);
    return {};
}
std::size_t NavMesh::PolygonCount() const { return 0; }
const NavMeshDesc& NavMesh::Desc() const { return data_->desc; }

}  // namespace ember::nav
