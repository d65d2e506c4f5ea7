/*
 * Builds meshes from the small arena and from deliberately damaged input, then checks the answers
 * to point queries and the reasons given for failed builds. The arena tests share one layout, so
 * their expected values follow from the wall and box sizes, the agent radius and the cell size.
 * Random points are drawn through a source the test supplies, which lets it count the draws and
 * replay them.
 */
#include "platform/nav/nav_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/nav/flat_ground.h"
#include "test_arena.h"

namespace ember::nav {
namespace {

using test::BuildArena;
using test::kHalfSize;

TEST(NavMesh, OpenGroundIsOnTheMeshButBoxesTheirRoofsAndTheirMarginsAreNot) {
    const NavMesh mesh = BuildArena();
    EXPECT_GT(mesh.PolygonCount(), 0u);
    struct Case {
        const char* name;
        glm::vec3 point;
        bool want;
    };
    // The wall's side is at x = -0.5, so x = -0.8 is just 0.3 m from it and falls in the margin
    // kept for the agent's radius. The wall ends at z = 6, so z = 7.2 is 1.2 m clear. Height has a
    // tolerance too: 0.3 m off the ground still counts as on the mesh, 1 m does not.
    const Case cases[] = {
        {"open ground", {-6.0f, 0.0f, 0.0f}, true},
        {"just past the wall's end", {0.0f, 0.0f, 7.2f}, true},
        {"a little above the ground", {-6.0f, 0.3f, 0.0f}, true},
        {"a little below the ground", {-6.0f, -0.3f, 0.0f}, true},
        {"well above the ground", {-6.0f, 1.0f, 0.0f}, false},
        {"inside the wall", {0.0f, 0.0f, 0.0f}, false},
        {"within a radius of the wall's side", {-0.8f, 0.0f, 0.0f}, false},
        {"on the wall's top", {0.0f, 2.0f, 0.0f}, false},
        {"on a box roof", {-8.0f, 1.5f, 8.0f}, false},
        {"within a radius of the ground's edge", {kHalfSize - 0.3f, 0.0f, 0.0f}, false},
        {"off the ground", {kHalfSize + 5.0f, 0.0f, 0.0f}, false},
        {"not a number", {NAN, 0.0f, 0.0f}, false},
    };
    for (const auto& [name, point, want] : cases) EXPECT_EQ(mesh.IsOnMesh(point), want) << name;
}

TEST(NavMesh, NearestPointLooksOnlyWithinItsBox) {
    const NavMesh mesh = BuildArena();
    // The wall's eroded side lies at x = -0.5 - radius: within 2 m of the wall's centre line.
    const auto nearWall = mesh.NearestPoint({0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 2.0f});
    // The second query below reaches just 0.5 m from the same point, which is the wall's own half
    // thickness, so it finds no mesh and must return nothing.
    ASSERT_TRUE(nearWall.has_value());
    // Both sides of the wall are equally near its centre line, so either sign of x is right.
    EXPECT_NEAR(std::abs(nearWall->x), 0.5f + kDefaultAgentRadius, 0.26f);  // within a cell
    EXPECT_TRUE(mesh.IsOnMesh(*nearWall));
    EXPECT_FALSE(mesh.NearestPoint({0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.5f}).has_value());

    const glm::vec3 open{-6.0f, 0.4f, 3.0f};
    const auto onOpenGround = mesh.NearestPoint(open, {0.5f, 1.0f, 0.5f});
    ASSERT_TRUE(onOpenGround.has_value());
    // A point over open ground keeps its x and z; only its height changes.
    EXPECT_NEAR(onOpenGround->x, open.x, 1e-4f);
    EXPECT_NEAR(onOpenGround->z, open.z, 1e-4f);
    EXPECT_NEAR(onOpenGround->y, 0.0f, 0.2f);  // brought down onto the surface
}

TEST(NavMesh, RandomPointsAreOnTheMeshSpreadByAreaAndDrivenOnlyByTheSource) {
    const NavMesh mesh = BuildArena();
    // The fixed seed makes the whole run repeatable, including the share of points in the west
    // half.
    std::mt19937 engine(7);
    std::uniform_real_distribution<float> uniform(0.0f, 1.0f);
    int draws = 0;
    const auto source = [&] {
        ++draws;
        return uniform(engine);
    };
    int west = 0;
    constexpr int kPoints = 2000;
    std::vector<glm::vec3> points;
    for (int i = 0; i < kPoints; ++i) {
        const glm::vec3 p = mesh.RandomPoint(source);
        ASSERT_TRUE(mesh.IsOnMesh(p)) << p.x << ", " << p.y << ", " << p.z;
        if (p.x < 0.0f) ++west;
        points.push_back(p);
    }
    // Exactly three draws per point, whatever the values: a method that retried rejected points
    // would use a varying number and break replay for callers sharing the source.
    EXPECT_EQ(draws, 3 * kPoints);
    // The two halves hold the same walkable area (the boxes mirror each other): within 3 sigma.
    EXPECT_NEAR(west / static_cast<float>(kPoints), 0.5f, 0.034f);

    // Seeding again replays the same numbers. The first ten points must match exactly, which shows
    // that the mesh carries no random state from one call to the next.
    engine.seed(7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(mesh.RandomPoint(source), points[i]) << i;

    // The ends of the range, and values past them, still give points on the mesh.
    for (const float v : {0.0f, 1.0f, -3.0f, 4.0f}) {
        EXPECT_TRUE(mesh.IsOnMesh(mesh.RandomPoint([v] { return v; }))) << v;
    }
}

TEST(NavMesh, BuildReportsWhyItCannot) {
    // A bare square with 4 vertices, 6 indices and 2 triangles; the expected reasons below quote
    // these counts, such as 7 indices after one is added.
    const TriangleSoup good = MakeFlatGround({{10.0f, 10.0f}, 0.0f, {}});
    // Changes a copy, so each case breaks a good soup in one place and the reason can come from
    // that alone.
    const auto with = [&](auto change) {
        TriangleSoup soup = good;
        change(soup);
        return soup;
    };
    const auto withDesc = [](auto change) {
        NavMeshDesc desc;
        change(desc);
        return desc;
    };
    struct Case {
        const char* name;
        TriangleSoup soup;
        NavMeshDesc desc;
        const char* wantReason;  // the start of the reason
    };
    // The ground that is too large spans 300 x 20 m and is reported as 1200 x 80 cells, which is
    // 0.25 m per cell at the default settings. A radius of 6 m is more than half the 10 m side, so
    // the margins from opposite edges meet and leave no surface.
    const Case cases[] = {
        {"no triangles", TriangleSoup{}, {}, "ground has no triangles"},
        {"stray index", with([](TriangleSoup& s) { s.indices.push_back(0); }), {},
         "ground has 7 indices, not a multiple of 3"},
        {"index past the vertices", with([](TriangleSoup& s) { s.indices[4] = 99; }), {},
         "index 4 is 99, but there are only 4 vertices"},
        {"vertex not a number", with([](TriangleSoup& s) { s.vertices[2].y = NAN; }), {},
         "vertex 2 is not finite"},
        {"flags miscounted", with([](TriangleSoup& s) { s.isWalkable.pop_back(); }), {},
         "isWalkable has 1 flags for 2 triangles"},
        {"every triangle ruled out", with([](TriangleSoup& s) { s.isWalkable.assign(2, false); }),
         {}, "ground has no walkable surface"},
        {"ground facing down",
         with([](TriangleSoup& s) {
             // Swapping two corners reverses the winding, which turns the normal downwards while
             // the flags still say walkable.
             for (std::size_t i = 0; i < s.indices.size(); i += 3) std::swap(s.indices[i], s.indices[i + 1]);
         }),
         {}, "ground has no walkable surface"},
        {"zero cell size", good, withDesc([](NavMeshDesc& d) { d.cellSize = 0.0f; }),
         "cellSize must be above 0"},
        {"cell height not a number", good, withDesc([](NavMeshDesc& d) { d.cellHeight = NAN; }),
         "cellHeight must be above 0"},
        {"negative radius", good, withDesc([](NavMeshDesc& d) { d.agentRadius = -1.0f; }),
         "agentRadius must be 0 or more"},
        {"agent too short for the cells", good, withDesc([](NavMeshDesc& d) { d.agentHeight = 0.5f; }),
         "agentHeight must be at least 3 cell heights"},
        {"vertical slope limit", good, withDesc([](NavMeshDesc& d) { d.maxSlopeDegrees = 90.0f; }),
         "maxSlopeDegrees must be in [0, 90)"},
        {"ground too large for one tile", MakeFlatGround({{300.0f, 20.0f}, 0.0f, {}}), {},
         "ground spans 1200 x 80 cells"},
        {"radius wider than the ground", good, withDesc([](NavMeshDesc& d) { d.agentRadius = 6.0f; }),
         "ground has no walkable surface"},
    };
    for (const Case& c : cases) {
        const NavMeshOrError result = BuildNavMesh(c.soup, c.desc);
        const auto* error = std::get_if<NavMeshError>(&result);
        // Has to stop the test here, since a null error would be dereferenced on the next line.
        ASSERT_NE(error, nullptr) << c.name;
        // rfind from position 0 can match only at the very start, so a result of 0 means the
        // reason begins with the wanted text.
        EXPECT_EQ(error->reason.rfind(c.wantReason, 0), 0u) << c.name << ": " << error->reason;
    }
}

}  // namespace
}  // namespace ember::nav
