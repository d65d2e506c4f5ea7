#pragma once
// Low-poly primitives merged into one mesh with per-vertex colour. Every Add… places the shape with
// `at` (a model-space transform; normals follow through its inverse transpose) and returns nothing:
// use VertexCount() before and after to shade a shape's vertices afterwards.
//
// Shapes are centred on the origin unless said otherwise; "up" is +Y. Round shapes with few
// segments are shaded flat on purpose: faceted surfaces read well at phone size and hide the low count.
#include <cstddef>
#include <functional>
#include <span>

#include <glm/glm.hpp>

#include "platform/render/mesh.h"

namespace ember::render {

inline constexpr int kMinSegments = 3;  // fewer cannot enclose anything

class MeshBuilder {
public:
    using Colour = glm::vec4;

    void AddBox(glm::vec3 size, Colour colour, const glm::mat4& at = glm::mat4(1.0f));
    /// A box whose 12 edges are cut at 45° by `bevel` metres (clamped to under half the smallest side).
    void AddBevelBox(glm::vec3 size, float bevel, Colour colour, const glm::mat4& at = glm::mat4(1.0f));
    /// Smooth normals; `segments` around (≥ 3), `rings` from pole to pole (≥ 2).
    void AddUvSphere(float radius, int segments, int rings, Colour colour, const glm::mat4& at = glm::mat4(1.0f));
    /// Flat-shaded; subdivision 0 is the 20-face icosahedron, each level quadruples the faces.
    void AddIcosphere(float radius, int subdivisions, Colour colour, const glm::mat4& at = glm::mat4(1.0f));
    /// From y = 0 up to y = height; radii at the bottom and top (a top of 0 makes a cone).
    /// Capped ends are closed with flat discs; smooth sides when `isSmooth`.
    void AddCylinder(float bottomRadius, float topRadius, float height, int segments, Colour colour,
                     const glm::mat4& at = glm::mat4(1.0f), bool hasCaps = true, bool isSmooth = true);
    void AddCone(float radius, float height, int segments, Colour colour, const glm::mat4& at = glm::mat4(1.0f));
    /// A cylinder of `height` between two hemisphere centres, total length height + 2 × radius,
    /// centred on the origin along Y.
    void AddCapsule(float radius, float height, int segments, Colour colour, const glm::mat4& at = glm::mat4(1.0f));
    /// Lies in the XZ plane around Y.
    void AddTorus(float majorRadius, float minorRadius, int segments, int sides, Colour colour,
                  const glm::mat4& at = glm::mat4(1.0f));
    /// Flat, facing +Y; one-sided.
    void AddDisc(float radius, int segments, Colour colour, const glm::mat4& at = glm::mat4(1.0f));
    /// A flat annulus facing +Y with separate inner and outer colours (for soft rim gradients).
    void AddRing(float innerRadius, float outerRadius, int segments, Colour innerColour, Colour outerColour,
                 const glm::mat4& at = glm::mat4(1.0f));
    /// Size x by z in the XZ plane, facing +Y; one-sided.
    void AddQuad(glm::vec2 size, Colour colour, const glm::mat4& at = glm::mat4(1.0f));
    /// One flat triangle, counter-clockwise seen from the side it faces.
    void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, Colour colour, const glm::mat4& at = glm::mat4(1.0f));
    /// Both faces, for thin sheets such as wing skin that are seen from either side.
    void AddTwoSidedTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, Colour colour, const glm::mat4& at = glm::mat4(1.0f));
    /// Appends another mesh, transformed.
    void AddMesh(const Mesh& mesh, const glm::mat4& at = glm::mat4(1.0f));

    [[nodiscard]] std::size_t VertexCount() const { return mesh_.vertices.size(); }
    [[nodiscard]] std::size_t IndexCount() const { return mesh_.indices.size(); }
    /// Copies the triangles from `firstIndex` on facing the other way (for sheets seen from both sides).
    void AddBackFaces(std::size_t firstIndex);
    /// Lets a caller recolour the vertices from `first` on (for gradients and speckles).
    void ShadeFrom(std::size_t first, const std::function<void(Vertex&)>& shade);

    [[nodiscard]] const Mesh& Peek() const { return mesh_; }
    /// Hands the mesh over and leaves the builder empty.
    [[nodiscard]] Mesh Build();

private:
    void AddFlatTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, Colour colour, const glm::mat4& at);
    /// A convex planar polygon; its winding is turned so the normal points away from the origin.
    void AddOutwardPolygon(std::span<const glm::vec3> points, Colour colour, const glm::mat4& at);
    std::uint32_t PushVertex(glm::vec3 position, glm::vec3 normal, Colour colour, const glm::mat4& at);
    /// Indices for rings × segments bands of vertices laid out row by row from `first`.
    void AddLatitudeBands(std::uint32_t first, int rings, int segments);

    Mesh mesh_;
};

}  // namespace ember::render
