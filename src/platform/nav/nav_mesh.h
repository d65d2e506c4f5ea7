#pragma once
// The arena's navigation mesh: built once from the level's ground when the scene loads, then
// queried by the crowd and the game. One tile covers the whole ground, which suits arenas up to
// about 120 x 120 m at the default cell size; larger grounds are refused rather than tiled.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include <glm/vec3.hpp>

#include "platform/nav/triangle_soup.h"

class dtNavMesh;  // Detour's mesh: only the nav sources and the library benchmark look inside

namespace ember::nav {

inline constexpr float kDefaultAgentRadius = 0.5f;  // m; our units are 1 to 2 m tall, ~1 m wide
inline constexpr float kDefaultAgentHeight = 2.0f;  // m; the tallest units
/// m: how far above or below the mesh surface a point may sit and still count as on it; the
/// surface follows the ground to within a cell height, and unit positions sit on the ground.
inline constexpr float kOnMeshTolerance = 0.5f;

/// How the ground is turned into a mesh. Zero or negative sizes are refused by the build.
struct NavMeshDesc {
    float cellSize = 0.25f;    // m; half the default radius, so edges sit within 0.25 m of true
    float cellHeight = 0.2f;   // m; half the climb, so a step is measured rather than rounded
    float agentRadius = kDefaultAgentRadius;  // m; the mesh keeps this far from sides and edges
    float agentHeight = kDefaultAgentHeight;  // m; places with less headroom are left out
    float agentClimb = 0.4f;                  // m; steps up to this height can be walked
    float maxSlopeDegrees = 45.0f;            // steeper triangles are walls; below 90
};

struct NavMeshData;  // the Detour mesh and its queries; defined in nav_mesh.cpp

/// Why a build failed, in words fit for the log ("ground has no walkable surface ...").
struct NavMeshError {
    std::string reason;
};

class NavMesh {
public:
    NavMesh(NavMesh&&) noexcept;
    NavMesh& operator=(NavMesh&&) noexcept;
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;
    ~NavMesh();

    /// The mesh point nearest to `point` inside the box `point` +- `halfExtents` (m), or none
    /// when no polygon reaches into that box or the input is not finite.
    [[nodiscard]] std::optional<glm::vec3> NearestPoint(glm::vec3 point,
                                                        glm::vec3 halfExtents) const;

    /// True when `point` lies over the mesh (within a centimetre of a polygon, horizontally) and
    /// within `verticalTolerance` m of its surface.
    [[nodiscard]] bool IsOnMesh(glm::vec3 point, float verticalTolerance = kOnMeshTolerance) const;

    /// A point on the mesh, uniform over its area. Takes three draws from `next01`, each
    /// expected in [0, 1] (values outside are clamped), so the game's seeded generator decides.
    [[nodiscard]] glm::vec3 RandomPoint(const std::function<float()>& next01) const;

    [[nodiscard]] std::size_t PolygonCount() const;
    [[nodiscard]] const NavMeshDesc& Desc() const;

private:
    explicit NavMesh(std::unique_ptr<NavMeshData> data);

    friend std::variant<NavMesh, NavMeshError> BuildNavMesh(const TriangleSoup&,
                                                            const NavMeshDesc&);
    // The crowd and the benchmark of the bare library drive Detour with this same mesh.
    friend dtNavMesh& DetourMeshOf(const NavMesh& mesh);

    std::unique_ptr<NavMeshData> data_;  // owns the Detour mesh; stays put when a NavMesh is moved
};

using NavMeshOrError = std::variant<NavMesh, NavMeshError>;

/// Builds the mesh from `ground` (Recast, then Detour). A malformed soup or desc, a ground too
/// large for one tile, or a ground with nothing walkable is an error naming the cause.
NavMeshOrError BuildNavMesh(const TriangleSoup& ground, const NavMeshDesc& desc = {});

}  // namespace ember::nav
