/*
 * Turns a triangle soup into a single-tile Detour navigation mesh and answers point queries on it.
 * BuildNavMesh runs the stages in a fixed order: plan and check, rasterize, regions, polygons,
 * Detour tile, area table. Each stage that can fail hands back either its result or a
 * NavMeshError, and the first error ends the build. Intermediate Recast buffers sit in
 * unique_ptrs, so early returns release them. NearestPoint and RandomPoint then work from the
 * finished NavMeshData, and RandomPoint depends on the area table the build has checked.
 */
#include "platform/nav/nav_mesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <new>

#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

#include "platform/nav/nav_mesh_rules.h"

namespace ember::nav {
namespace {

// The planner's limit on ground height has to match the range in which Recast stores span heights;
// if the two drift apart, the compile stops here.
static_assert(kMaxSpanCells == RC_SPAN_MAX_HEIGHT);

constexpr int kQueryNodes = 2048;  // search nodes of the mesh's own queries

// A stateless deleter with the library's free function as template argument, so each buffer goes
// back through the allocator it came from and no function pointer is stored beside it.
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
    // Each entry includes its own polygon: areas 2, 3 and 5 give 2, 5 and 10. Index i here belongs
    // to polygons[i], so both vectors must grow together.
    std::vector<float> runningArea;
};

namespace {

NavMeshError Fail(std::string reason) { return NavMeshError{std::move(reason)}; }

/// The soup in Recast's layout: flat float and int arrays.
struct FlatSoup {
    std::vector<float> vertices;
    std::vector<int> indices;
    int vertexCount = 0;
    int triangleCount = 0;
};

// The narrowing to int loses nothing because PlanNavMeshBuild has already bounded the counts by
// INT_MAX and every index by the vertex count; call it only on a soup that passed.
FlatSoup Flatten(const TriangleSoup& soup) {
    FlatSoup flat;
    flat.vertices.reserve(soup.vertices.size() * 3);
    for (const glm::vec3& v : soup.vertices) flat.vertices.insert(flat.vertices.end(), {v.x, v.y, v.z});
    flat.indices.assign(soup.indices.begin(), soup.indices.end());
    flat.vertexCount = static_cast<int>(soup.vertices.size());
    flat.triangleCount = static_cast<int>(soup.TriangleCount());
    return flat;
}

// Heights, climb, radius, edge length and region areas arrive already converted to cells. With the
// default desc, walkableHeight is 2.0 / 0.2 = 10 and walkableRadius is 0.5 / 0.25 = 2.
rcConfig MakeConfig(const RecastSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlopeDegrees;
    cfg.walkableHeight = s.walkableHeight;
    cfg.walkableClimb = s.walkableClimb;
    cfg.walkableRadius = s.walkableRadius;
    cfg.maxEdgeLen = s.maxEdgeLength;
    cfg.maxSimplificationError = s.maxEdgeError;
    cfg.minRegionArea = s.minRegionArea;
    cfg.mergeRegionArea = s.mergeRegionArea;
    cfg.maxVertsPerPoly = s.vertsPerPolygon;
    cfg.detailSampleDist = s.detailSampleDistance;
    cfg.detailSampleMaxError = s.detailSampleMaxError;
    rcVcopy(cfg.bmin, &s.boundsMin.x);
    rcVcopy(cfg.bmax, &s.boundsMax.x);
    cfg.width = s.width;
    // Recast's `height` is the grid's size along z, not a vertical measure.
    cfg.height = s.depth;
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
    // Starts at zero, which is RC_NULL_AREA, because the marking call below writes only the
    // triangles that pass the slope test.
    std::vector<unsigned char> areas(static_cast<std::size_t>(soup.triangleCount), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, soup.vertices.data(), soup.vertexCount,
                            soup.indices.data(), soup.triangleCount, areas.data());
    // Runs after the slope test, so a flag can only take walkability away: false clears a flat
    // roof, while true does not make a steep wall walkable. An empty isWalkable leaves the slope
    // result as it is.
    for (std::size_t i = 0; i < source.isWalkable.size(); ++i) {
        if (!source.isWalkable[i]) areas[i] = RC_NULL_AREA;
    }
    // Unwalkable triangles are rasterized too, since their spans are what blocks the agent and
    // limits headroom.
    if (!rcRasterizeTriangles(&ctx, soup.vertices.data(), soup.vertexCount, soup.indices.data(),
                              areas.data(), soup.triangleCount, *solid, cfg.walkableClimb)) {
        return Fail("rasterising the ground failed");
    }
    // Kerbs below the climb stay walkable; ledges and low ceilings do not.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    // The filter above can make spans walkable, while this one and the next only clear them, so it
    // has to come first.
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
    // Erosion comes before the distance field and the regions because both are computed from the
    // area it leaves. The regions in turn read the distance field.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return Fail("eroding by the agent radius failed");
    if (!rcBuildDistanceField(&ctx, *chf)) return Fail("building the distance field failed");
    // The border size is 0 because a lone tile has no neighbours to join. The area limits count
    // cells: 4 m² at 0.25 m cells is 4 / 0.0625 = 64.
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
    // Checked apart from the call above, so that a ground with nothing left to walk on is reported
    // by its likely causes and not as a Recast failure.
    if (out.polygons->npolys == 0) {
        return Fail("ground has no walkable surface (after removing slopes, obstacle roofs, "
                    "low headroom and a border of agentRadius)");
    }
    // Detour's tile builder refuses 0xffff vertices or more, as polygons hold 16-bit vertex
    // indices; testing here lets the message give the count.
    if (out.polygons->nverts >= 0xffff) {
        return Fail(fmt::format("ground needs {} mesh vertices, more than one tile holds",
                                out.polygons->nverts));
    }
    // Samples heights from the compact heightfield, which must therefore stay alive until this
    // stage is done.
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
    // Recast leaves polygon flags at zero, and a Detour filter passes only polygons sharing a bit
    // with its include flags. Without this loop, queries would find nothing.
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
    // These three are in metres, unlike the cell counts of the same names in cfg.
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
    // The arrays are copied into one new block, so the Recast meshes may be freed once the tile is
    // packed.
    if (!dtCreateNavMeshData(&params, &tileData, &tileSize)) return Fail("packing the Detour tile failed");
    out.mesh.reset(dtAllocNavMesh());
    if (!out.mesh) {
        // Nothing else owns the block before init is called, so it is freed by hand on this path.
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

// Fills the table RandomPoint draws from. Looking at tile 0 alone is enough because the mesh was
// initialised from a single tile.
void IndexPolygonAreas(NavMeshData& data) {
    const dtNavMesh& mesh = *data.mesh;
    const dtMeshTile* tile = mesh.getTile(0);
    const dtPolyRef base = mesh.getPolyRefBase(tile);
    float total = 0.0f;
    for (int i = 0; i < tile->header->polyCount; ++i) {
        const dtPoly& poly = tile->polys[i];
        if (poly.getType() != DT_POLYTYPE_GROUND) continue;
        const float* first = &tile->verts[poly.verts[0] * 3];
        // Splits the convex polygon into a fan around its first vertex: four corners give
        // triangles 0-1-2 and 0-2-3. dtTriArea2D yields twice the signed xz area, so a 2 x 3 m
        // rectangle adds 12; the factor cancels because picks are scaled by the same total.
        for (int j = 2; j < poly.vertCount; ++j) {
            total += std::abs(dtTriArea2D(first, &tile->verts[poly.verts[j - 1] * 3],
                                          &tile->verts[poly.verts[j] * 3]));
        }
        // The base reference has its polygon bits at zero, so OR-ing in the index gives the full
        // reference.
        data.polygons.push_back(base | static_cast<dtPolyRef>(i));
        data.runningArea.push_back(total);
    }
}

}  // namespace

// Returns a mutable mesh from a const NavMesh, as unique_ptr does not pass constness on. The
// reference is valid only while the NavMeshData lives.
dtNavMesh& DetourMeshOf(const NavMesh& mesh) { return *mesh.data_->mesh; }

NavMesh::NavMesh(std::unique_ptr<NavMeshData> data) : data_(std::move(data)) {}
// Defaulted here and not in the header, because destroying the unique_ptr needs the complete
// NavMeshData.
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
    // Detour reports success with a zero reference when it finds no polygon, so the status alone
    // is not enough.
    if (dtStatusFailed(status) || ref == 0) return std::nullopt;
    // Detour measures to every polygon whose bounds touch the box, so its answer may lie
    // outside the box: a large polygon wrapping an obstacle would pull points far away.
    if (!glm::all(glm::lessThanEqual(glm::abs(nearest - point), halfExtents))) return std::nullopt;
    return nearest;
}

// Picks a polygon in proportion to its area, then a point inside it. Requires a non-empty table,
// which BuildNavMesh ensures.
glm::vec3 NavMesh::RandomPoint(const std::function<float()>& next01) const {
    const auto draw = [&] { return std::clamp(next01(), 0.0f, 1.0f); };
    const float pick = draw() * data_->runningArea.back();
    // Finds the first total above the pick: with totals 2, 5 and 10, a draw of 0.4 gives 4 and
    // selects index 1. A draw of 1 gives 10 and lands past the end, so the index is capped to the
    // last polygon.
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
    // Drawn in separate statements because the evaluation order of function arguments is
    // unspecified; a seeded generator must give the same point each time.
    const float s = draw();
    const float t = draw();
    glm::vec3 point{0.0f};
    dtRandomPointInConvexPoly(corners, poly->vertCount, scratch, s, t, &point.x);
    // The point lies on the coarse polygon, so its height is replaced by that of the detail
    // surface; if the lookup fails, the polygon's height stays.
    float height = point.y;
    if (dtStatusSucceed(data_->query->getPolyHeight(ref, &point.x, &height))) point.y = height;
    return point;
}

std::size_t NavMesh::PolygonCount() const { return data_->polygons.size(); }

const NavMeshDesc& NavMesh::Desc() const { return data_->desc; }

NavMeshOrError BuildNavMesh(const TriangleSoup& ground, const NavMeshDesc& desc) {
    // Must come first: the later stages index the soup without checking it.
    auto plan = PlanNavMeshBuild(ground, desc);
    if (auto* error = std::get_if<NavMeshError>(&plan)) return *error;
    const rcConfig cfg = MakeConfig(std::get<RecastSettings>(plan));
    const FlatSoup soup = Flatten(ground);
    rcContext ctx(false);  // no Recast log or timers: failures come back as our own reasons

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
    // RandomPoint reads back() and subtracts 1 from the size, so an empty table must not get
    // through. The negated comparison rejects a NaN total as well as zero.
    if (data->polygons.empty() || !(data->runningArea.back() > 0.0f)) {
        return Fail("ground has no walkable surface with any area");
    }
    return NavMesh(std::move(data));
}

}  // namespace ember::nav
