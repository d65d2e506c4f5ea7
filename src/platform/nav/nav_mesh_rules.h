#pragma once
// What both navigation backends agree on before any library runs: which grounds and descs are
// refused (with the same reasons), and the grid and region settings a desc turns into. The
// desktop hands them to Recast directly, the browser passes them on to Recast's web port.

#include <optional>
#include <variant>

#include <glm/vec3.hpp>

#include "platform/nav/nav_mesh.h"

namespace ember::nav {

/// The mesh build's settings in Recast's units: cells, not metres.
struct RecastSettings {
    float cellSize = 0.0f;
    float cellHeight = 0.0f;
    float maxSlopeDegrees = 0.0f;
    int walkableHeight = 0;  // cells of headroom
    int walkableClimb = 0;   // cells
    int walkableRadius = 0;  // cells of border kept clear
    int maxEdgeLength = 0;   // cells
    float maxEdgeError = 0.0f;
    int minRegionArea = 0;    // cells²
    int mergeRegionArea = 0;  // cells²
    int vertsPerPolygon = 0;
    float detailSampleDistance = 0.0f;  // m
    float detailSampleMaxError = 0.0f;  // m
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};  // with an agent's headroom above the highest surface
    int width = 0;              // cells along x
    int depth = 0;              // cells along z
};

/// m: a point this close to a polygon, horizontally, is over it.
inline constexpr float kOverPolygonTolerance = 0.01f;
/// Every polygon gets this flag; queries require a set flag.
inline constexpr unsigned short kWalkFlag = 0x01;
/// Recast stores span heights in 13 bits.
inline constexpr int kMaxSpanCells = (1 << 13) - 1;

/// The settings for `ground` and `desc`, or why they cannot make a mesh (a malformed soup or
/// desc, or a ground too large for one tile).
std::variant<RecastSettings, NavMeshError> PlanNavMeshBuild(const TriangleSoup& ground,
                                                            const NavMeshDesc& desc);

bool IsFinite(glm::vec3 v);

}  // namespace ember::nav
