// The browser's navigation mesh: built and queried by Recast and Detour's web port through
// nav_bridge.js, with the desktop's settings and refusals (nav_mesh_rules.h).
#include "platform/nav/nav_mesh.h"

#include <algorithm>
#include <array>
#include <vector>

#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

#include "platform/nav/nav_mesh_rules.h"
#include "platform/nav/web/nav_bridge.h"

namespace ember::nav {
namespace {

// Turns a triangle soup into a mesh in the port's heap and answers queries on it by index.
// BuildNavMesh first has the shared rules check the input, then flattens it into plain arrays for
// the bridge and wraps the returned index in NavMeshData. That object owns the port's mesh from
// then on and frees it when the NavMesh goes away. A NavMesh is only handed out once the port
// reports at least one polygon, so failures come back as a reason instead.
constexpr int kQueryNodes = 2048;  // search nodes of the mesh's own queries

// The bridge reads one run of floats, so the counts are converted too. The agent's sizes go over
// in metres beside the walkable sizes in cells; the two sets must not be mixed up.
web::NavBuildSettings ToBridge(const RecastSettings& s, const NavMeshDesc& d) {
    web::NavBuildSettings b{};
    b.cellSize = s.cellSize;
    b.cellHeight = s.cellHeight;
    b.maxSlopeDegrees = s.maxSlopeDegrees;
    b.walkableHeight = static_cast<float>(s.walkableHeight);
    b.walkableClimb = static_cast<float>(s.walkableClimb);
    b.walkableRadius = static_cast<float>(s.walkableRadius);
    b.maxEdgeLength = static_cast<float>(s.maxEdgeLength);
    b.maxEdgeError = s.maxEdgeError;
    b.minRegionArea = static_cast<float>(s.minRegionArea);
    b.mergeRegionArea = static_cast<float>(s.mergeRegionArea);
    b.vertsPerPolygon = static_cast<float>(s.vertsPerPolygon);
    b.detailSampleDistance = s.detailSampleDistance;
    b.detailSampleMaxError = s.detailSampleMaxError;
    for (int i = 0; i < 3; ++i) {
        b.boundsMin[i] = s.boundsMin[i];
        b.boundsMax[i] = s.boundsMax[i];
    }
    b.width = static_cast<float>(s.width);
    b.depth = static_cast<float>(s.depth);
    b.agentHeight = d.agentHeight;
    b.agentRadius = d.agentRadius;
    b.agentClimb = d.agentClimb;
    b.walkFlag = kWalkFlag;
    b.queryNodes = kQueryNodes;
    return b;
}

}  // namespace

// Sole owner of the port's mesh, hence no copies. Index 0 means the build gave nothing to free.
struct NavMeshData {
    NavMeshDesc desc;
    dtNavMesh mesh;  // the port's mesh
    std::size_t polygonCount = 0;

    NavMeshData() = default;
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;
    ~NavMeshData() {
        if (mesh.index != 0) ember_nav_free(mesh.index);
    }
};

// The reference points into the mesh's data: it survives a move of the NavMesh but not its
// destruction.
dtNavMesh& DetourMeshOf(const NavMesh& mesh) { return mesh.data_->mesh; }

NavMesh::NavMesh(std::unique_ptr<NavMeshData> data) : data_(std::move(data)) {}
// Defaulted here, where NavMeshData is complete, because the unique_ptr must be able to delete it.
// A moved-from mesh has no data and must not be queried.
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;
NavMesh::~NavMesh() = default;

NavMeshOrError BuildNavMesh(const TriangleSoup& ground, const NavMeshDesc& desc) {
    auto plan = PlanNavMeshBuild(ground, desc);
    if (auto* error = std::get_if<NavMeshError>(&plan)) return *error;
    const web::NavBuildSettings settings = ToBridge(std::get<RecastSettings>(plan), desc);

    std::vector<float> vertices;
    vertices.reserve(ground.vertices.size() * 3);
    for (const glm::vec3& v : ground.vertices) vertices.insert(vertices.end(), {v.x, v.y, v.z});
    // Starts at 1 so that an empty isWalkable leaves each triangle allowed. Bytes are needed
    // because vector<bool> packs its flags and has no plain array to pass.
    std::vector<std::uint8_t> walkable(ground.TriangleCount(), 1);
    for (std::size_t i = 0; i < ground.isWalkable.size(); ++i) walkable[i] = ground.isWalkable[i] ? 1 : 0;

    std::array<char, 256> reason{};
    // Created before the port builds, so each return below frees whatever was built.
    auto data = std::make_unique<NavMeshData>();
    data->desc = desc;
    data->mesh.index = ember_nav_build(vertices.data(), static_cast<int>(ground.vertices.size()),
                                       ground.indices.data(), static_cast<int>(ground.TriangleCount()),
                                       walkable.data(), &settings, reason.data(),
                                       static_cast<int>(reason.size()));
    if (data->mesh.index == 0) return NavMeshError{reason.data()};
    data->polygonCount = static_cast<std::size_t>(ember_nav_polygon_count(data->mesh.index));
    // A build can succeed and still yield nothing to stand on; the port's mesh is freed on this
    // return.
    if (data->polygonCount == 0) return NavMeshError{"ground has no walkable surface with any area"};
    return NavMesh(std::move(data));
}

std::optional<glm::vec3> NavMesh::NearestPoint(glm::vec3 point, glm::vec3 halfExtents) const {
    // Each half extent must be above zero: a flat box such as (1, 0, 1) gets no answer.
    if (!IsFinite(point) || !IsFinite(halfExtents) ||
        !glm::all(glm::greaterThan(halfExtents, glm::vec3(0.0f)))) {
        return std::nullopt;
    }
    glm::vec3 nearest{0.0f};
    if (ember_nav_nearest(data_->mesh.index, &point.x, &halfExtents.x, &nearest.x) == 0) {
        return std::nullopt;
    }
    // As on the desktop: Detour's answer may lie outside the box, which is no answer here.
    if (!glm::all(glm::lessThanEqual(glm::abs(nearest - point), halfExtents))) return std::nullopt;
    return nearest;
}

glm::vec3 NavMesh::RandomPoint(const std::function<float()>& next01) const {
    const auto draw = [&] { return std::clamp(next01(), 0.0f, 1.0f); };
    // Three separate statements fix the order of the draws. As call arguments they could be
    // evaluated in another order, and the same random sequence could then give another point.
    const float pick = draw();
    const float s = draw();
    const float t = draw();
    glm::vec3 point{0.0f};
    ember_nav_random_point(data_->mesh.index, pick, s, t, &point.x);
    return point;
}

std::size_t NavMesh::PolygonCount() const { return data_->polygonCount; }

const NavMeshDesc& NavMesh::Desc() const { return data_->desc; }

}  // namespace ember::nav
