#include "platform/nav/nav_mesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>

#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

namespace ember::nav {
namespace {

// One tile holds at most this many cells along x or z: 256 m at the default cell size, and the
// heightfield's memory grows with the square of it.
constexpr int kMaxCellsPerSide = 1024;
// Recast stores span heights in 13 bits.
constexpr int kMaxSpanCells = RC_SPAN_MAX_HEIGHT;
// Recast needs at least this many cells of headroom to tell a floor from a ceiling.
constexpr int kMinHeadroomCells = 3;
constexpr float kMinRegionArea = 4.0f;     // m²; smaller islands (cracks between boxes) are dropped
constexpr float kMergeRegionArea = 25.0f;  // m²; smaller regions merge into neighbours: fewer polygons
constexpr float kMaxEdgeLength = 12.0f;    // m; long border edges are split so paths hug walls
constexpr float kMaxEdgeError = 1.3f;      // cells; how far a simplified border may stray
constexpr int kVertsPerPolygon = 6;        // Detour's maximum: fewer, larger polygons
constexpr float kDetailSampleCells = 6.0f;      // surface height sampled every 6 cells
constexpr float kDetailMaxErrorCells = 1.0f;    // surface within one cell height of the ground
constexpr int kQueryNodes = 2048;          // search nodes of the mesh's own queries
constexpr unsigned short kWalkFlag = 0x01;  // every polygon gets it; queries require a set flag
constexpr float kOverPolygonTolerance = 0.01f;  // m; a point this close to a polygon is over it

template <auto Free>
struct FreeWith {
    template <typename T>
    void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, FreeWith<rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield, FreeWith<rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, FreeWith<rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, FreeWith<rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, FreeWith<rcFreePolyMeshDetail>>;
using DetourMeshPtr = std::unique_ptr<dtNavMesh, FreeWith<dtFreeNavMesh>>;
using QueryPtr = std::unique_ptr<dtNavMeshQuery, FreeWith<dtFreeNavMeshQuery>>;

}  // namespace

struct NavMeshData {
    NavMeshDesc desc;
    DetourMeshPtr mesh;
    QueryPtr query;  // after mesh: destroyed first, as it points into the mesh
    dtQueryFilter filter;
    // Area-weighted polygon table for RandomPoint: running total of areas, in polygon order.
    std::vector<dtPolyRef> polygons;
    std::vector<float> runningArea;
};

namespace {

bool IsFinite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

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

/// The soup in Recast's layout: flat float and int arrays.
struct FlatSoup {
    std::vector<float> vertices;
    std::vector<int> indices;
    int vertexCount = 0;
    int triangleCount = 0;
};

FlatSoup Flatten(const TriangleSoup& soup) {
    FlatSoup flat;
    flat.vertices.reserve(soup.vertices.size() * 3);
    for (const glm::vec3& v : soup.vertices) flat.vertices.insert(flat.vertices.end(), {v.x, v.y, v.z});
    flat.indices.assign(soup.indices.begin(), soup.indices.end());
    flat.vertexCount = static_cast<int>(soup.vertices.size());
    flat.triangleCount = static_cast<int>(soup.TriangleCount());
    return flat;
}

std::variant<rcConfig, NavMeshError> MakeConfig(const NavMeshDesc& d, const FlatSoup& soup) {
    rcConfig cfg{};
    cfg.cs = d.cellSize;
    cfg.ch = d.cellHeight;
    cfg.walkableSlopeAngle = d.maxSlopeDegrees;
    cfg.walkableHeight = static_cast<int>(std::ceil(d.agentHeight / d.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(d.agentClimb / d.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(d.agentRadius / d.cellSize));
    cfg.maxEdgeLen = static_cast<int>(kMaxEdgeLength / d.cellSize);
    cfg.maxSimplificationError = kMaxEdgeError;
    cfg.minRegionArea = static_cast<int>(kMinRegionArea / (d.cellSize * d.cellSize));
    cfg.mergeRegionArea = static_cast<int>(kMergeRegionArea / (d.cellSize * d.cellSize));
    cfg.maxVertsPerPoly = kVertsPerPolygon;
    cfg.detailSampleDist = kDetailSampleCells * d.cellSize;
    cfg.detailSampleMaxError = kDetailMaxErrorCells * d.cellHeight;
    rcCalcBounds(soup.vertices.data(), soup.vertexCount, cfg.bmin, cfg.bmax);

    // Compare in floating point: a huge ground must not overflow the cell count first.
    const double cellsX = std::ceil((cfg.bmax[0] - cfg.bmin[0]) / d.cellSize);
    const double cellsZ = std::ceil((cfg.bmax[2] - cfg.bmin[2]) / d.cellSize);
    if (cellsX > kMaxCellsPerSide || cellsZ > kMaxCellsPerSide) {
        return Fail(fmt::format("ground spans {} x {} cells, more than the {} x {} of one tile; "
                                "use a larger cellSize or a smaller ground",
                                cellsX, cellsZ, kMaxCellsPerSide, kMaxCellsPerSide));
    }
    if ((cfg.bmax[1] - cfg.bmin[1]) / d.cellHeight + cfg.walkableHeight >= kMaxSpanCells) {
        return Fail(fmt::format("ground is {} m tall, more than {} cell heights",
                                cfg.bmax[1] - cfg.bmin[1], kMaxSpanCells));
    }
    // Headroom above the highest surface, so agents standing on it are not cut off by the top.
    cfg.bmax[1] += d.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (cfg.width < 1 || cfg.height < 1) return Fail("ground has no extent along x or z");
    return cfg;
}

std::variant<HeightfieldPtr, NavMeshError> Rasterize(rcContext& ctx, const rcConfig& cfg,
                                                    const FlatSoup& soup,
                                                    const TriangleSoup& source) {
    HeightfieldPtr solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
        return Fail("out of memory for the heightfield");
    }
    std::vector<unsigned char> areas(static_cast<std::size_t>(soup.triangleCount), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, soup.vertices.data(), soup.vertexCount,
                            soup.indices.data(), soup.triangleCount, areas.data());
    for (std::size_t i = 0; i < source.isWalkable.size(); ++i) {
        if (!source.isWalkable[i]) areas[i] = RC_NULL_AREA;
    }
    if (!rcRasterizeTriangles(&ctx, soup.vertices.data(), soup.vertexCount, soup.indices.data(),
                              areas.data(), soup.triangleCount, *solid, cfg.walkableClimb)) {
        return Fail("rasterising the ground failed");
    }
    // Kerbs below the climb stay walkable; ledges and low ceilings do not.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    return solid;
}

std::variant<CompactPtr, NavMeshError> BuildRegions(rcContext& ctx, const rcConfig& cfg,
                                                   rcHeightfield& solid) {
    CompactPtr chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, solid,
                                           *chf)) {
        return Fail("out of memory for the compact heightfield");
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return Fail("eroding by the agent radius failed");
    if (!rcBuildDistanceField(&ctx, *chf)) return Fail("building the distance field failed");
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return Fail("building regions failed");
    }
    return chf;
}

struct RecastMeshes {
    PolyMeshPtr polygons;
    DetailPtr detail;
};

std::variant<RecastMeshes, NavMeshError> BuildPolygons(rcContext& ctx, const rcConfig& cfg,
                                                      rcCompactHeightfield& chf) {
    ContoursPtr contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen,
                                      *contours)) {
        return Fail("tracing region outlines failed");
    }
    RecastMeshes out{PolyMeshPtr(rcAllocPolyMesh()), DetailPtr(rcAllocPolyMeshDetail())};
    if (!out.polygons || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *out.polygons)) {
        return Fail("building polygons failed");
    }
    if (out.polygons->npolys == 0) {
        return Fail("ground has no walkable surface (after removing slopes, obstacle roofs, "
                    "low headroom and a border of agentRadius)");
    }
    if (out.polygons->nverts >= 0xffff) {
        return Fail(fmt::format("ground needs {} mesh vertices, more than one tile holds",
                                out.polygons->nverts));
    }
    if (!out.detail || !rcBuildPolyMeshDetail(&ctx, *out.polygons, chf, cfg.detailSampleDist,
                                              cfg.detailSampleMaxError, *out.detail)) {
        return Fail("building the surface detail failed");
    }
    return out;
}

std::optional<NavMeshError> CreateDetourMesh(const NavMeshDesc& d, const rcConfig& cfg,
                                             RecastMeshes& recast, NavMeshData& out) {
    rcPolyMesh& pm = *recast.polygons;
    rcPolyMeshDetail& dm = *recast.detail;
    for (int i = 0; i < pm.npolys; ++i) {
        if (pm.areas[i] == RC_WALKABLE_AREA) pm.flags[i] = kWalkFlag;
    }
    dtNavMeshCreateParams params{};
    params.verts = pm.verts;
    params.vertCount = pm.nverts;
    params.polys = pm.polys;
    params.polyAreas = pm.areas;
    params.polyFlags = pm.flags;
    params.polyCount = pm.npolys;
    params.nvp = pm.nvp;
    params.detailMeshes = dm.meshes;
    params.detailVerts = dm.verts;
    params.detailVertsCount = dm.nverts;
    params.detailTris = dm.tris;
    params.detailTriCount = dm.ntris;
    params.walkableHeight = d.agentHeight;
    params.walkableRadius = d.agentRadius;
    params.walkableClimb = d.agentClimb;
    rcVcopy(params.bmin, pm.bmin);
    rcVcopy(params.bmax, pm.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* tileData = nullptr;
    int tileSize = 0;
    if (!dtCreateNavMeshData(&params, &tileData, &tileSize)) return Fail("packing the Detour tile failed");
    out.mesh.reset(dtAllocNavMesh());
    if (!out.mesh) {
        dtFree(tileData);
        return Fail("out of memory for the Detour mesh");
    }
    // With DT_TILE_FREE_DATA the mesh owns the tile data from here on, even when init fails.
    if (dtStatusFailed(out.mesh->init(tileData, tileSize, DT_TILE_FREE_DATA))) {
        return Fail("Detour refused the tile");
    }
    out.query.reset(dtAllocNavMeshQuery());
    if (!out.query || dtStatusFailed(out.query->init(out.mesh.get(), kQueryNodes))) {
        return Fail("out of memory for the mesh query");
    }
    return std::nullopt;
}

void IndexPolygonAreas(NavMeshData& data) {
    const dtNavMesh& mesh = *data.mesh;
    const dtMeshTile* tile = mesh.getTile(0);
    const dtPolyRef base = mesh.getPolyRefBase(tile);
    float total = 0.0f;
    for (int i = 0; i < tile->header->polyCount; ++i) {
        const dtPoly& poly = tile->polys[i];
        if (poly.getType() != DT_POLYTYPE_GROUND) continue;
        const float* first = &tile->verts[poly.verts[0] * 3];
        for (int j = 2; j < poly.vertCount; ++j) {
            total += std::abs(dtTriArea2D(first, &tile->verts[poly.verts[j - 1] * 3],
                                          &tile->verts[poly.verts[j] * 3]));
        }
        data.polygons.push_back(base | static_cast<dtPolyRef>(i));
        data.runningArea.push_back(total);
    }
}

}  // namespace

dtNavMesh& DetourMeshOf(const NavMesh& mesh) { return *mesh.data_->mesh; }

NavMesh::NavMesh(std::unique_ptr<NavMeshData> data) : data_(std::move(data)) {}
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;
NavMesh::~NavMesh() = default;

std::optional<glm::vec3> NavMesh::NearestPoint(glm::vec3 point, glm::vec3 halfExtents) const {
    if (!IsFinite(point) || !IsFinite(halfExtents) ||
        !glm::all(glm::greaterThan(halfExtents, glm::vec3(0.0f)))) {
        return std::nullopt;
    }
    dtPolyRef ref = 0;
    glm::vec3 nearest{0.0f};
    const dtStatus status =
        data_->query->findNearestPoly(&point.x, &halfExtents.x, &data_->filter, &ref, &nearest.x);
    if (dtStatusFailed(status) || ref == 0) return std::nullopt;
    // Detour measures to every polygon whose bounds touch the box, so its answer may lie
    // outside the box: a large polygon wrapping an obstacle would pull points far away.
    if (!glm::all(glm::lessThanEqual(glm::abs(nearest - point), halfExtents))) return std::nullopt;
    return nearest;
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

glm::vec3 NavMesh::RandomPoint(const std::function<float()>& next01) const {
    const auto draw = [&] { return std::clamp(next01(), 0.0f, 1.0f); };
    const float pick = draw() * data_->runningArea.back();
    const auto it = std::upper_bound(data_->runningArea.begin(), data_->runningArea.end(), pick);
    const auto index = std::min<std::size_t>(
        static_cast<std::size_t>(it - data_->runningArea.begin()), data_->polygons.size() - 1);
    const dtPolyRef ref = data_->polygons[index];

    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    data_->mesh->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
    float corners[DT_VERTS_PER_POLYGON * 3];
    for (int i = 0; i < poly->vertCount; ++i) {
        dtVcopy(&corners[i * 3], &tile->verts[poly->verts[i] * 3]);
    }
    float scratch[DT_VERTS_PER_POLYGON];
    const float s = draw();
    const float t = draw();
    glm::vec3 point{0.0f};
    dtRandomPointInConvexPoly(corners, poly->vertCount, scratch, s, t, &point.x);
    float height = point.y;
    if (dtStatusSucceed(data_->query->getPolyHeight(ref, &point.x, &height))) point.y = height;
    return point;
}

std::size_t NavMesh::PolygonCount() const { return data_->polygons.size(); }

const NavMeshDesc& NavMesh::Desc() const { return data_->desc; }

NavMeshOrError BuildNavMesh(const TriangleSoup& ground, const NavMeshDesc& desc) {
    if (auto error = CheckDesc(desc)) return *error;
    if (auto error = CheckSoup(ground)) return *error;
    const FlatSoup soup = Flatten(ground);
    rcContext ctx(false);  // no Recast log or timers: failures come back as our own reasons

    auto config = MakeConfig(desc, soup);
    if (auto* error = std::get_if<NavMeshError>(&config)) return *error;
    const rcConfig& cfg = std::get<rcConfig>(config);

    auto solid = Rasterize(ctx, cfg, soup, ground);
    if (auto* error = std::get_if<NavMeshError>(&solid)) return *error;
    auto compact = BuildRegions(ctx, cfg, *std::get<HeightfieldPtr>(solid));
    if (auto* error = std::get_if<NavMeshError>(&compact)) return *error;
    std::get<HeightfieldPtr>(solid).reset();  // the largest buffer; not needed past this point
    auto recast = BuildPolygons(ctx, cfg, *std::get<CompactPtr>(compact));
    if (auto* error = std::get_if<NavMeshError>(&recast)) return *error;

    auto data = std::make_unique<NavMeshData>();
    data->desc = desc;
    data->filter.setIncludeFlags(kWalkFlag);
    if (auto error = CreateDetourMesh(desc, cfg, std::get<RecastMeshes>(recast), *data)) return *error;
    IndexPolygonAreas(*data);
    if (data->polygons.empty() || !(data->runningArea.back() > 0.0f)) {
        return Fail("ground has no walkable surface with any area");
    }
    return NavMesh(std::move(data));
}

}  // namespace ember::nav
