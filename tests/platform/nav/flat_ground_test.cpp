/*
 * Checks the triangle soup from MakeFlatGround by measuring it, not by comparing vertex lists, so
 * the tests hold however the ground is cut into triangles. Triangles unpacks the indexed soup into
 * corner triples, and GroundArea sums the walkable ones while checking their height and facing.
 * The first test compares that sum with hand-worked areas for several box layouts; the second
 * takes the triangles that are not walkable and checks that they face away from the box.
 */
#include "platform/nav/flat_ground.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace ember::nav {
namespace {

struct Triangle {
    glm::vec3 a, b, c;
    bool isWalkable;
    // Not normalised: its length is twice the triangle's area, which GroundArea halves, and its
    // direction follows the winding a, b, c.
    [[nodiscard]] glm::vec3 Normal() const { return glm::cross(b - a, c - a); }
    [[nodiscard]] glm::vec3 Centroid() const { return (a + b + c) / 3.0f; }
};

// Needs one flag per triangle, since isWalkable is indexed without a check; the area test asserts
// this first.
std::vector<Triangle> Triangles(const TriangleSoup& soup) {
    std::vector<Triangle> out;
    for (std::size_t t = 0; t < soup.TriangleCount(); ++t) {
        out.push_back({soup.vertices[soup.indices[3 * t]], soup.vertices[soup.indices[3 * t + 1]],
                       soup.vertices[soup.indices[3 * t + 2]], soup.isWalkable[t]});
    }
    return out;
}

// Ground triangles: the walkable ones, all facing up at the ground's height.
float GroundArea(const TriangleSoup& soup, float groundY) {
    float area = 0.0f;
    for (const Triangle& t : Triangles(soup)) {
        if (!t.isWalkable) continue;
        EXPECT_GT(t.Normal().y, 0.0f) << "ground triangle faces down";
        EXPECT_FLOAT_EQ(t.Centroid().y, groundY);
        area += 0.5f * glm::length(t.Normal());
    }
    return area;
}

TEST(FlatGround, GroundLeavesAHoleUnderEachFootprintClippedToItsEdge) {
    struct Case {
        const char* name;
        std::vector<BoxObstacle> boxes;
        float wantGroundArea;  // m², 20 x 10 ground minus what the boxes cover of it
    };
    // The overlapping boxes cover 16 + 16 - 4 = 28, because their shared 2 x 2 square counts once.
    // The box on the east edge x = 10 has half its 4 x 2 footprint on the ground, so it takes away
    // 4, not 8.
    const std::vector<Case> cases = {
        {"no boxes", {}, 200.0f},
        {"one box inside", {{{2.0f, 1.0f}, {2.0f, 3.0f}, 1.0f}}, 194.0f},
        {"box across the east edge", {{{10.0f, 0.0f}, {4.0f, 2.0f}, 1.0f}}, 196.0f},
        {"two overlapping boxes", {{{0.0f, 0.0f}, {4.0f, 4.0f}, 1.0f}, {{2.0f, 2.0f}, {4.0f, 4.0f}, 1.0f}},
         172.0f},
        {"box wholly outside", {{{30.0f, 0.0f}, {2.0f, 2.0f}, 1.0f}}, 200.0f},
        {"zero footprint", {{{0.0f, 0.0f}, {0.0f, 0.0f}, 1.0f}}, 200.0f},
        {"negative size reads as its magnitude", {{{0.0f, 0.0f}, {-2.0f, -2.0f}, 1.0f}}, 196.0f},
    };
    for (const Case& c : cases) {
        const TriangleSoup soup = MakeFlatGround({{20.0f, 10.0f}, 0.5f, c.boxes});
        ASSERT_EQ(soup.isWalkable.size(), soup.TriangleCount()) << c.name;
        EXPECT_NEAR(GroundArea(soup, 0.5f), c.wantGroundArea, 1e-3f) << c.name;
    }
}

TEST(FlatGround, BoxSidesFaceOutwardAndRoofsAreNeverWalkable) {
    const BoxObstacle box{{3.0f, -2.0f}, {2.0f, 4.0f}, 1.5f};
    const TriangleSoup soup = MakeFlatGround({{20.0f, 20.0f}, 0.0f, {box}});
    int roofTriangles = 0;
    for (const Triangle& t : Triangles(soup)) {
        if (t.isWalkable) continue;
        // 0.75 is half the box height, so this runs from the box's middle to the face; a box is
        // convex, so a positive dot product means the face points out.
        const glm::vec3 outward = t.Centroid() - glm::vec3{box.center.x, 0.75f, box.center.y};
        EXPECT_GT(glm::dot(t.Normal(), outward), 0.0f) << "a box face points inwards";
        if (t.Normal().y > 0.0f) {
            EXPECT_FLOAT_EQ(t.Centroid().y, 1.5f);
            ++roofTriangles;
        }
    }
    EXPECT_EQ(roofTriangles, 2);
}

}  // namespace
}  // namespace ember::nav
