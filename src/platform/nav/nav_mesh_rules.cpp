#include "platform/nav/nav_mesh_rules.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include <fmt/format.h>
#include <glm/common.hpp>

namespace ember::nav {
namespace {

// One tile holds at most this many cells along x or z: 256 m at the default cell size, and the
// heightfield's memory grows with the square of it.
constexpr int kMaxCellsPerSide = 1024;
// Recast needs at least this many cells of headroom to tell a floor from a ceiling.
constexpr int kMinHeadroomCells = 3;
constexpr float kMinRegionArea = 4.0f;     // m²; smaller islands (cracks between boxes) are dropped
constexpr float kMergeRegionArea = 25.0f;  // m²; smaller regions merge into neighbours: fewer polygons
constexpr float kMaxEdgeLength = 12.0f;    // m; long border edges are split so paths hug walls
constexpr float kMaxEdgeError = 1.3f;      // cells; how far a simplified border may stray
constexpr int kVertsPerPolygon = 6;        // Detour's maximum: fewer, larger polygons
constexpr float kDetailSampleCells = 6.0f;    // surface height sampled every 6 cells
constexpr float kDetailMaxErrorCells = 1.0f;  // surface within one cell height of the ground

NavMeshError Fail(std::string reason) { return NavMeshError{std::move(reason)}; }

std::optional<NavMeshError> CheckDesc(const NavMeshDesc& d) {
    const auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    const auto nonNegative = [](float v) { return std::isfinite(v) && v >= 0.0f; };
    if (!positive(d.cellSize)) return Fail(fmt::format("cellSize must be above 0, is {}", d.cellSize));
    if (!positive(d.cellHeight)) {
        return Fail(fmt::format("cellHeight must be above 0, is {}", d.cellHeight));
    }
    if (!nonNegative(d.agentRadius)) {
        return Fail(fmt::format("agentRadius must be 0 or more, is {}", d.agentRadius));
    }
    if (!nonNegative(d.agentClimb)) {
        return Fail(fmt::format("agentClimb must be 0 or more, is {}", d.agentClimb));
    }
    if (!(d.maxSlopeDegrees >= 0.0f && d.maxSlopeDegrees < 90.0f)) {
        return Fail(fmt::format("maxSlopeDegrees must be in [0, 90), is {}", d.maxSlopeDegrees));
    }
    if (!positive(d.agentHeight) || d.agentHeight / d.cellHeight < kMinHeadroomCells) {
        return Fail(fmt::format("agentHeight must be at least {} cell heights ({} m), is {}",
                                kMinHeadroomCells, kMinHeadroomCells * d.cellHeight,
                                d.agentHeight));
    }
    return std::nullopt;
}

std::optional<NavMeshError> CheckSoup(const TriangleSoup& soup) {
    if (soup.indices.empty()) return Fail("ground has no triangles");
    if (soup.indices.size() % 3 != 0) {
        return Fail(fmt::format("ground has {} indices, not a multiple of 3", soup.indices.size()));
    }
    if (soup.vertices.size() > static_cast<std::size_t>(INT_MAX / 3) ||
        soup.TriangleCount() > static_cast<std::size_t>(INT_MAX)) {
        return Fail("ground has too many vertices or triangles");
    }
    for (std::size_t i = 0; i < soup.vertices.size(); ++i) {
        if (!IsFinite(soup.vertices[i])) return Fail(fmt::format("vertex {} is not finite", i));
    }
    for (std::size_t i = 0; i < soup.indices.size(); ++i) {
        if (soup.indices[i] >= soup.vertices.size()) {
            return Fail(fmt::format("index {} is {}, but there are only {} vertices", i,
                                    soup.indices[i], soup.vertices.size()));
        }
    }
    if (!soup.isWalkable.empty() && soup.isWalkable.size() != soup.TriangleCount()) {
        return Fail(fmt::format("isWalkable has {} flags for {} triangles", soup.isWalkable.size(),
                                soup.TriangleCount()));
    }
    return std::nullopt;
}

}  // namespace

bool IsFinite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::variant<RecastSettings, NavMeshError> PlanNavMeshBuild(const TriangleSoup& ground,
                                                            const NavMeshDesc& d) {
    if (auto error = CheckDesc(d)) return *error;
    if (auto error = CheckSoup(ground)) return *error;
    RecastSettings s;
    s.cellSize = d.cellSize;
    s.cellHeight = d.cellHeight;
    s.maxSlopeDegrees = d.maxSlopeDegrees;
    s.walkableHeight = static_cast<int>(std::ceil(d.agentHeight / d.cellHeight));
    s.walkableClimb = static_cast<int>(std::floor(d.agentClimb / d.cellHeight));
    s.walkableRadius = static_cast<int>(std::ceil(d.agentRadius / d.cellSize));
    s.maxEdgeLength = static_cast<int>(kMaxEdgeLength / d.cellSize);
    s.maxEdgeError = kMaxEdgeError;
    s.minRegionArea = static_cast<int>(kMinRegionArea / (d.cellSize * d.cellSize));
    s.mergeRegionArea = static_cast<int>(kMergeRegionArea / (d.cellSize * d.cellSize));
    s.vertsPerPolygon = kVertsPerPolygon;
    s.detailSampleDistance = kDetailSampleCells * d.cellSize;
    s.detailSampleMaxError = kDetailMaxErrorCells * d.cellHeight;
    s.boundsMin = s.boundsMax = ground.vertices.front();
    for (const glm::vec3& v : ground.vertices) {
        s.boundsMin = glm::min(s.boundsMin, v);
        s.boundsMax = glm::max(s.boundsMax, v);
    }

    // Compare in floating point: a huge ground must not overflow the cell count first.
    const double cellsX = std::ceil((s.boundsMax.x - s.boundsMin.x) / d.cellSize);
    const double cellsZ = std::ceil((s.boundsMax.z - s.boundsMin.z) / d.cellSize);
    if (cellsX > kMaxCellsPerSide || cellsZ > kMaxCellsPerSide) {
        return Fail(fmt::format("ground spans {} x {} cells, more than the {} x {} of one tile; "
                                "use a larger cellSize or a smaller ground",
                                cellsX, cellsZ, kMaxCellsPerSide, kMaxCellsPerSide));
    }
    if ((s.boundsMax.y - s.boundsMin.y) / d.cellHeight + s.walkableHeight >= kMaxSpanCells) {
        return Fail(fmt::format("ground is {} m tall, more than {} cell heights",
                                s.boundsMax.y - s.boundsMin.y, kMaxSpanCells));
    }
    // Headroom above the highest surface, so agents standing on it are not cut off by the top.
    s.boundsMax.y += d.agentHeight;
    s.width = static_cast<int>((s.boundsMax.x - s.boundsMin.x) / d.cellSize + 0.5f);
    s.depth = static_cast<int>((s.boundsMax.z - s.boundsMin.z) / d.cellSize + 0.5f);
    if (s.width < 1 || s.depth < 1) return Fail("ground has no extent along x or z");
    return s;
}

bool NavMesh::IsOnMesh(glm::vec3 point, float verticalTolerance) const {
    const float vertical = std::max(verticalTolerance, kOverPolygonTolerance);
    const std::optional<glm::vec3> nearest = NearestPoint(
        point, glm::vec3{kOverPolygonTolerance, vertical, kOverPolygonTolerance});
    if (!nearest) return false;
    const float dx = nearest->x - point.x;
    const float dz = nearest->z - point.z;
    return dx * dx + dz * dz <= kOverPolygonTolerance * kOverPolygonTolerance &&
           std::abs(nearest->y - point.y) <= vertical;
}

}  // namespace ember::nav
