/*
 * Builds meshes from the builder's shapes and checks their geometry by measurement instead of
 * comparing vertex lists. One table pairs each closed shape with its exact volume and a function
 * that adds it under a given transform; the first test measures each shape alone, the second piles
 * them all into one mesh. Flat pieces enclose no volume, so they are checked by winding and
 * normals.
 */
#include "platform/render/mesh_builder.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "platform/render/mesh_checks.h"

namespace ember::render {
namespace {

struct Shape {
    std::string name;
    std::function<void(MeshBuilder&, const glm::mat4&)> add;
    float volume;  // expected, m³; 0 for open sheets
};

// Volumes come from the textbook formulas. The frustum, for example, is π/3 * (1² + 1 * 0.5 +
// 0.5²) = 7π/12, and the capsule is a cylinder of length 1 plus one whole sphere of radius 0.5.
std::vector<Shape> Shapes() {
    const glm::vec4 c(1.0f);
    constexpr float kPi = 3.14159265f;
    return {
        {"box", [=](MeshBuilder& b, const glm::mat4& at) { b.AddBox({1, 2, 3}, c, at); }, 6.0f},
        {"bevel box", [=](MeshBuilder& b, const glm::mat4& at) { b.AddBevelBox({1, 1, 1}, 0.1f, c, at); }, 1.0f - 0.0293f},
        {"uv sphere", [=](MeshBuilder& b, const glm::mat4& at) { b.AddUvSphere(1.0f, 32, 16, c, at); }, 4.0f / 3.0f * kPi},
        {"icosphere", [=](MeshBuilder& b, const glm::mat4& at) { b.AddIcosphere(1.0f, 3, c, at); }, 4.0f / 3.0f * kPi},
        {"cylinder", [=](MeshBuilder& b, const glm::mat4& at) { b.AddCylinder(1.0f, 1.0f, 2.0f, 64, c, at); }, 2.0f * kPi},
        {"cone", [=](MeshBuilder& b, const glm::mat4& at) { b.AddCone(1.0f, 3.0f, 64, c, at); }, kPi},
        {"frustum", [=](MeshBuilder& b, const glm::mat4& at) { b.AddCylinder(1.0f, 0.5f, 1.0f, 64, c, at); }, kPi * 7.0f / 12.0f},
        {"capsule", [=](MeshBuilder& b, const glm::mat4& at) { b.AddCapsule(0.5f, 1.0f, 48, c, at); }, kPi * 0.25f + 4.0f / 3.0f * kPi * 0.125f},
        {"torus", [=](MeshBuilder& b, const glm::mat4& at) { b.AddTorus(2.0f, 0.5f, 64, 32, c, at); }, 2.0f * kPi * kPi * 2.0f * 0.25f},
    };
}

TEST(MeshBuilder, ClosedShapesAreWatertightOutwardAndOfTheirSize) {
    // None of the three placements changes the size of a volume, so one expected value serves them
    // all.
    const glm::mat4 placements[] = {glm::mat4(1.0f), glm::rotate(glm::translate(glm::mat4(1.0f), {1, 2, 3}), 0.7f, glm::vec3(1, 1, 0)),
                                    glm::scale(glm::mat4(1.0f), {-1.0f, 1.0f, 1.0f})};  // a mirror must not turn faces inside out
    for (const Shape& shape : Shapes()) {
        for (const glm::mat4& at : placements) {
            MeshBuilder builder;
            shape.add(builder, at);
            const Mesh mesh = builder.Build();
            EXPECT_TRUE(IsClosed(mesh)) << shape.name;
            // The sign checks the winding: faces turned inward would give a negative volume. The
            // 3% leaves room for flat facets that only approximate curved surfaces.
            EXPECT_NEAR(SignedVolume(mesh), shape.volume, shape.volume * 0.03f) << shape.name;
        }
    }
}

TEST(MeshBuilder, EveryShapeHasUnitNormalsAndIndicesInRange) {
    MeshBuilder builder;
    // Uneven scaling is the hard case for normals: transforming them like positions would leave
    // them with the wrong length.
    for (const Shape& shape : Shapes()) shape.add(builder, glm::scale(glm::mat4(1.0f), {2.0f, 0.5f, 1.0f}));
    builder.AddDisc(1.0f, 12, glm::vec4(1.0f));
    builder.AddRing(0.5f, 1.0f, 12, glm::vec4(1.0f), glm::vec4(0.0f));
    builder.AddQuad({2.0f, 1.0f}, glm::vec4(1.0f));
    builder.AddTwoSidedTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, glm::vec4(1.0f));
    const Mesh mesh = builder.Build();
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (std::uint32_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());
    for (const Vertex& v : mesh.vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
}

TEST(MeshBuilder, FlatPiecesFaceUpAndBackFacesFaceAway) {
    MeshBuilder builder;
    builder.AddDisc(1.0f, 8, glm::vec4(1.0f));
    builder.AddQuad({1.0f, 1.0f}, glm::vec4(1.0f));
    // Marks where the original triangles end; those added by the next call come after it and must
    // face down.
    const std::size_t up = builder.IndexCount();
    builder.AddBackFaces(0);
    const Mesh mesh = builder.Build();
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                        c = mesh.vertices[mesh.indices[i + 2]].position;
        // The sign of y gives the side the winding faces: (0,0,0), (0,0,1), (1,0,0) yields +1, so
        // it faces up.
        const float facing = glm::cross(b - a, c - a).y;
        if (i < up) EXPECT_GT(facing, 0.0f);
        else EXPECT_LT(facing, 0.0f);
        EXPECT_GT(facing * mesh.vertices[mesh.indices[i]].normal.y, 0.0f) << "normal agrees with winding";
    }
}

}  // namespace
}  // namespace ember::render
