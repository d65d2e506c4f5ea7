/*
 * Feeds shapes made with MeshBuilder to the two simplifiers and judges the results by their
 * properties, not against stored meshes. SimplifyByClustering takes a cube size and is checked for
 * triangle count, open edges, signed volume, normals, colours and repeated triangles.
 * SimplifyEachShape is checked for keeping separate shapes apart and for leaving a flat one alone.
 * SignedVolume comes from the shared mesh checks, while the closedness test here is a looser one
 * of its own, because clustering may make several triangles share an edge.
 */
#include "platform/render/mesh_simplify.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <set>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_checks.h"

namespace ember::render {
namespace {

constexpr float kPi = 3.14159265f;
const glm::vec4 kSkin{0.8f, 0.3f, 0.2f, 1.0f};
const glm::vec4 kEye{1.0f, 1.0f, 1.0f, 1.0f};

Mesh Sphere(float radius, int segments, int rings) {
    MeshBuilder builder;
    builder.AddUvSphere(radius, segments, rings, kSkin);
    return builder.Build();
}

// No holes: every edge of a triangle is also an edge of one facing the other way. (Clustering may
// pinch the surface where two melted corners meet, so it need not stay a clean two-manifold.)
bool HasNoOpenEdge(const Mesh& mesh) {
    // Edges are keyed by raw vertex index, not by welded position, so a result holding two copies
    // of a corner would count as open. The set folds repeats together, which is what lets a
    // pinched surface pass.
    std::set<std::pair<std::uint32_t, std::uint32_t>> edges;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        for (int k = 0; k < 3; ++k) edges.insert({mesh.indices[t + k], mesh.indices[t + (k + 1) % 3]});
    }
    // Triangle 0,1,2 stores 0-1, 1-2 and 2-0, and passes only if its neighbours supply 1-0, 2-1
    // and 0-2. A lone triangle therefore fails.
    for (const auto& [a, b] : edges) {
        if (!edges.contains({b, a})) return false;
    }
    // A simplifier that threw everything away would leave no edge to object to, so an empty mesh
    // has to count as a failure.
    return !edges.empty();
}

TEST(SimplifyByClustering, ASphereKeepsItsShapeWithFewerTriangles) {
    const Mesh sphere = Sphere(1.0f, 32, 16);
    // The true unit ball holds about 4.19, and the lower bound below is three quarters of that,
    // about 3.14. A mesh with its corners on the ball lies inside it, so the ball's volume also
    // serves as the upper bound.
    const float volume = 4.0f / 3.0f * kPi;
    for (float cube : {0.2f, 0.35f, 0.5f}) {
        const Mesh coarse = SimplifyByClustering(sphere, cube);
        // The smallest cube only has to remove something; the two larger ones must leave fewer
        // than half of the indices.
        EXPECT_LT(coarse.indices.size(), sphere.indices.size() * (cube < 0.3f ? 1.0f : 0.5f)) << "cube " << cube;
        EXPECT_TRUE(HasNoOpenEdge(coarse)) << "cube " << cube;
        // Faces still point outwards, and the melted corners pull the surface in only a little.
        EXPECT_GT(SignedVolume(coarse), volume * 0.75f) << "cube " << cube;
        EXPECT_LE(SignedVolume(coarse), volume) << "cube " << cube;
        for (const Vertex& v : coarse.vertices) {
            EXPECT_LE(glm::length(v.position), 1.0f + 1e-4f) << "cube " << cube;
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << "cube " << cube;
        }
    }
}

TEST(SimplifyByClustering, DetailsSmallerThanACubeVanishAndColoursNeverBlend) {
    MeshBuilder builder;
    builder.AddUvSphere(0.5f, 16, 8, kSkin);
    // The eye's centre lies about 0.51 from the origin, so it straddles the body's surface at 0.5.
    // Corners of both colours can then fall into one cube, which is where blending would show.
    builder.AddUvSphere(0.02f, 8, 5, kEye, glm::translate(glm::mat4(1.0f), {0.0f, 0.2f, 0.47f}));           // an eye
    builder.AddBox({0.3f, 0.3f, 0.3f}, kEye, glm::translate(glm::mat4(1.0f), {0.0f, -0.7f, 0.0f}));  // a big patch
    const Mesh coarse = SimplifyByClustering(builder.Build(), 0.1f);
    int eyeVertices = 0, boxVertices = 0;
    for (const Vertex& v : coarse.vertices) {
        // The comparison is exact, so melted corners must carry over one of the input colours
        // untouched. An average of the two would match neither.
        const bool isSkin = v.colour == kSkin, isEye = v.colour == kEye;
        EXPECT_TRUE(isSkin || isEye) << "a blended colour";
        // The eye spans y from 0.18 to 0.22 and the box hangs far below it, so height alone tells
        // the two white shapes apart.
        if (isEye) ++(v.position.y < -0.5f ? boxVertices : eyeVertices);
    }
    // The eye's 40 corners melt into at most one per cube it reaches into (eight, as it is
    // smaller than a cube); the box, larger than a cube, keeps its eight corners' worth.
    EXPECT_LE(eyeVertices, 8);
    EXPECT_GE(boxVertices, 8);
}

TEST(SimplifyByClustering, NoTriangleIsDegenerateOrRepeated) {
    // A cube of 0.6 leaves little more than three cubes across a ball of diameter 2, so many
    // triangles collapse or land on the same corners.
    const Mesh coarse = SimplifyByClustering(Sphere(1.0f, 24, 12), 0.6f);
    std::set<std::array<std::uint32_t, 3>> seen;
    for (std::size_t t = 0; t + 2 < coarse.indices.size(); t += 3) {
        std::array<std::uint32_t, 3> corners{coarse.indices[t], coarse.indices[t + 1], coarse.indices[t + 2]};
        EXPECT_TRUE(corners[0] != corners[1] && corners[1] != corners[2] && corners[0] != corners[2]);
        for (std::uint32_t index : corners) ASSERT_LT(index, coarse.vertices.size());
        // Sorting makes 4,7,9 and 9,7,4 the same key, so a triangle lying back to back with
        // another counts as a repeat too.
        std::sort(corners.begin(), corners.end());
        EXPECT_TRUE(seen.insert(corners).second) << "triangle " << t / 3 << " repeats another";
    }
}

TEST(SimplifyByClustering, ACubeSizeThatIsNoLengthLeavesTheMeshAlone) {
    const Mesh sphere = Sphere(1.0f, 8, 4);
    // NaN needs its own case because it fails every ordered comparison: a check such as "cube <=
    // 0" would let it through.
    for (float cube : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        const Mesh same = SimplifyByClustering(sphere, cube);
        EXPECT_EQ(same.indices, sphere.indices) << "cube " << cube;
        EXPECT_EQ(same.vertices.size(), sphere.vertices.size()) << "cube " << cube;
    }
    EXPECT_TRUE(SimplifyByClustering(Mesh{}, 0.1f).IsEmpty());
}

TEST(SimplifyEachShape, EveryShapeStaysWithFewerTrianglesAndNoneMeltsIntoAnother) {
    struct Piece {
        // Each box is the shape's own extent plus 0.005 to 0.01 of slack, for example 0.9 to 1.0
        // widened to 0.89 to 1.01 for the trunk in x. The boxes must not overlap, or a triangle
        // could be credited to the wrong shape.
        const char* name;
        glm::vec3 low, high;  // where its box lies, with room for the grid's rounding
    };
    const Piece pieces[] = {{"body", {-0.51f, -0.51f, -0.51f}, {0.51f, 0.51f, 0.51f}},
                            {"eye", {-0.03f, 0.17f, 0.55f}, {0.03f, 0.23f, 0.61f}},
                            {"trunk", {0.89f, -0.01f, -0.06f}, {1.01f, 1.21f, 0.06f}}};
    MeshBuilder builder;
    builder.AddUvSphere(0.5f, 16, 8, kSkin);
    // All three shapes share one colour, so colour cannot be what keeps them apart. The eye floats
    // about 0.09 clear of the body, near enough for a coarse grid over the whole mesh to merge
    // them.
    builder.AddUvSphere(0.025f, 10, 6, kSkin, glm::translate(glm::mat4(1.0f), {0.0f, 0.2f, 0.58f}));
    builder.AddCylinder(0.05f, 0.05f, 1.2f, 10, kSkin, glm::translate(glm::mat4(1.0f), {0.95f, 0.0f, 0.0f}));
    const Mesh mesh = builder.Build();
    const Mesh coarse = SimplifyEachShape(mesh, 0.7f);
    EXPECT_LT(coarse.indices.size(), mesh.indices.size() / 2);
    std::vector<int> trianglesOf(std::size(pieces), 0);
    for (std::size_t t = 0; t + 2 < coarse.indices.size(); t += 3) {
        int owner = -1;
        for (std::size_t p = 0; p < std::size(pieces) && owner < 0; ++p) {
            bool isInside = true;
            for (std::size_t k = 0; k < 3; ++k) {
                const glm::vec3 at = coarse.vertices[coarse.indices[t + k]].position;
                // All three corners have to lie in the same box; a triangle bridging two shapes
                // fits in neither and keeps owner at -1.
                isInside &= glm::all(glm::greaterThanEqual(at, pieces[p].low)) && glm::all(glm::lessThanEqual(at, pieces[p].high));
            }
            if (isInside) owner = static_cast<int>(p);
        }
        // This has to stop the test rather than just note the failure, since an owner of -1 would
        // index far outside the counts below.
        ASSERT_GE(owner, 0) << "triangle " << t / 3 << " spans two shapes";
        ++trianglesOf[static_cast<std::size_t>(owner)];
        if (owner == 0) {  // melted corners are pushed back out: the body does not shrink
            for (std::size_t k = 0; k < 3; ++k) {
                const float r = glm::length(coarse.vertices[coarse.indices[t + k]].position);
                EXPECT_GT(r, 0.47f);
                EXPECT_LT(r, 0.501f);
            }
        }
    }
    // Four triangles are the fewest that can enclose a solid, so fewer would mean the shape is
    // gone or has been flattened.
    for (std::size_t p = 0; p < std::size(pieces); ++p) EXPECT_GE(trianglesOf[p], 4) << pieces[p].name << " is gone";
}

TEST(SimplifyEachShape, AFlatShapeIsKeptAsItIs) {
    MeshBuilder builder;
    builder.AddRing(0.5f, 1.0f, 32, kSkin, kEye);
    const Mesh ring = builder.Build();
    EXPECT_EQ(SimplifyEachShape(ring, 0.7f).indices.size(), ring.indices.size());
}

}  // namespace
}  // namespace ember::render
