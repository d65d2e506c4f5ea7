/*
 * Builds triangle meshes from simple solids, all appended to one growing mesh. Each shape works in
 * its own local space, and PushVertex applies the transform `at` as vertices are stored, so
 * finished vertices are already placed. Most shapes note where their indices begin and pass that
 * to FixWinding at the end, which turns the faces back if `at` mirrors. That must happen once per
 * triangle, so helpers that leave it to their caller and shapes that do it themselves must not be
 * mixed carelessly. Build hands the mesh over and leaves the builder empty.
 */
#include "platform/render/mesh_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

#include <glm/gtc/constants.hpp>

namespace ember::render {
namespace {

// A vector too short to have a direction, such as the normal of a triangle with no area, gives the
// fallback instead of a division by zero.
glm::vec3 SafeNormalize(glm::vec3 v, glm::vec3 fallback = {0.0f, 1.0f, 0.0f}) {
    const float length = glm::length(v);
    return length > 1e-8f ? v / length : fallback;
}

// A mirrored transform turns counter-clockwise faces clockwise; flip them back so culling still works.
void FixWinding(Mesh& mesh, std::size_t firstIndex, const glm::mat4& at) {
    // The determinant is negative when an odd number of axes is mirrored; two mirrored axes amount
    // to a rotation and need no change.
    if (glm::determinant(glm::mat3(at)) >= 0.0f) return;
    // Starts at the shape's own first index so that shapes added earlier, perhaps with another
    // transform, keep their winding.
    for (std::size_t i = firstIndex; i + 2 < mesh.indices.size(); i += 3) std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
}

}  // namespace

// Stores one transformed vertex and returns its index, from which callers count onwards for the
// vertices they push next. `at` must be invertible because of the normal matrix.
std::uint32_t MeshBuilder::PushVertex(glm::vec3 position, glm::vec3 normal, Colour colour, const glm::mat4& at) {
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling.
    // With x scaled by 2, the normal (1, 1, 0) becomes (0.5, 1, 0) before normalising. It also
    // turns normals correctly under a mirror, so FixWinding has just the indices to change.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(at)));
    Vertex v;
    v.position = glm::vec3(at * glm::vec4(position, 1.0f));
    v.normal = SafeNormalize(normalMatrix * normal);
    v.colour = colour;
    mesh_.vertices.push_back(v);
    return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
}

// Gives the triangle three vertices of its own, so its normal is not shared with neighbours and
// the edges look hard. It leaves the winding under a mirroring `at` to the caller.
void MeshBuilder::AddFlatTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, Colour colour, const glm::mat4& at) {
    const glm::vec3 normal = SafeNormalize(glm::cross(b - a, c - a));
    const std::uint32_t first = PushVertex(a, normal, colour, at);
    PushVertex(b, normal, colour, at);
    PushVertex(c, normal, colour, at);
    mesh_.indices.insert(mesh_.indices.end(), {first, first + 1, first + 2});
}

// Accepts points in either direction around the polygon and makes the face point away from the
// local origin, so it suits shapes that surround the origin. The test uses local coordinates,
// before `at` is applied; mirroring is left to the caller.
void MeshBuilder::AddOutwardPolygon(std::span<const glm::vec3> points, Colour colour, const glm::mat4& at) {
    glm::vec3 normal(0.0f);  // Newell's method: robust for any convex planar polygon
    glm::vec3 centre(0.0f);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec3& p = points[i];
        const glm::vec3& q = points[(i + 1) % points.size()];
        normal += glm::vec3((p.y - q.y) * (p.z + q.z), (p.z - q.z) * (p.x + q.x), (p.x - q.x) * (p.y + q.y));
        centre += p;
    }
    centre /= static_cast<float>(points.size());
    // The normal follows the order of the points. If it points back towards the origin, both the
    // normal and the triangle order are reversed. At exactly zero, with the plane through the
    // origin, the given order stands.
    const bool isReversed = glm::dot(normal, centre) < 0.0f;
    normal = SafeNormalize(isReversed ? -normal : normal);
    const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (const glm::vec3& p : points) PushVertex(p, normal, colour, at);
    const auto count = static_cast<std::uint32_t>(points.size());
    // Cuts the polygon into a fan from its first point. Four points give (0, 1, 2) and (0, 2, 3),
    // or (0, 2, 1) and (0, 3, 2) when reversed.
    for (std::uint32_t i = 1; i + 1 < count; ++i) {
        if (isReversed) mesh_.indices.insert(mesh_.indices.end(), {first, first + i + 1, first + i});
        else mesh_.indices.insert(mesh_.indices.end(), {first, first + i, first + i + 1});
    }
}

// Expects rings + 1 complete rows already pushed from `first` on, top row first.
void MeshBuilder::AddLatitudeBands(std::uint32_t first, int rings, int segments) {
    // Rings of segments + 1 vertices from pole to pole; the pole rows give triangles, not quads.
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // `a` is the upper vertex and `c` the one below it. With 8 segments a row has 9
            // vertices, so for first = 0, r = 1 and s = 2, a is 11 and c is 20.
            const std::uint32_t a = first + static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
            const std::uint32_t c = a + row;
            // All vertices of a pole row share one position, so the triangle with two corners on
            // the pole would have no area and is left out at both ends.
            if (r != 0) mesh_.indices.insert(mesh_.indices.end(), {a, c, a + 1});
            if (r != rings - 1) mesh_.indices.insert(mesh_.indices.end(), {a + 1, c, c + 1});
        }
    }
}

void MeshBuilder::AddBox(glm::vec3 size, Colour colour, const glm::mat4& at) {
    AddBevelBox(size, 0.0f, colour, at);
}

// Centred on the local origin, which AddOutwardPolygon needs to find the outward side. With a
// bevel it makes 12 + 24 + 8 = 44 triangles, without one just the 12 of the faces.
void MeshBuilder::AddBevelBox(glm::vec3 size, float bevel, Colour colour, const glm::mat4& at) {
    const std::size_t firstIndex = mesh_.indices.size();
    const glm::vec3 h = glm::abs(size) * 0.5f;
    // Staying below the smallest half size keeps every face from shrinking to a line. A negative
    // size counts as positive through the absolute value above.
    const float b = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.95f);
    // Each corner splits into three points, one on each face that meets there.
    auto cornerPoint = [&](int sx, int sy, int sz, int axis) {
        // Pulls the corner in by the bevel on all axes, then puts the chosen axis back on its
        // face. For a box of size 2 with bevel 0.25, corner (1, 1, 1) on axis 0 is (1, 0.75,
        // 0.75).
        glm::vec3 p(sx * (h.x - b), sy * (h.y - b), sz * (h.z - b));
        p[axis] = glm::vec3(sx * h.x, sy * h.y, sz * h.z)[axis];
        return p;
    };
    for (int axis = 0; axis < 3; ++axis) {  // six faces
        for (int side : {-1, 1}) {
            std::array<glm::vec3, 4> face;
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            // The signs walk round the face, so neighbouring points share a side and the polygon
            // does not cross itself. The direction does not matter, as AddOutwardPolygon settles
            // it.
            const int su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
            for (int i = 0; i < 4; ++i) {
                int s[3];
                s[axis] = side;
                s[u] = su[i];
                s[v] = sv[i];
                face[i] = cornerPoint(s[0], s[1], s[2], axis);
            }
            AddOutwardPolygon(face, colour, at);
        }
    }
    // With no bevel the three points of a corner coincide, and the strips and corner triangles
    // would have no area.
    if (b > 0.0f) {
        for (int axis = 0; axis < 3; ++axis) {  // twelve edge strips, along `axis`
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            for (int su : {-1, 1}) {
                for (int sv : {-1, 1}) {
                    std::array<glm::vec3, 4> strip;
                    int s[3];
                    s[u] = su;
                    s[v] = sv;
                    s[axis] = -1;
                    // The strip joins the two faces that meet at this edge. Going u, v at one end
                    // and then v, u at the other keeps the four points in order round the
                    // rectangle.
                    strip[0] = cornerPoint(s[0], s[1], s[2], u);
                    strip[1] = cornerPoint(s[0], s[1], s[2], v);
                    s[axis] = 1;
                    strip[2] = cornerPoint(s[0], s[1], s[2], v);
                    strip[3] = cornerPoint(s[0], s[1], s[2], u);
                    AddOutwardPolygon(strip, colour, at);
                }
            }
        }
        for (int sx : {-1, 1}) {  // eight corner triangles
            for (int sy : {-1, 1}) {
                for (int sz : {-1, 1}) {
                    const std::array<glm::vec3, 3> tri = {cornerPoint(sx, sy, sz, 0), cornerPoint(sx, sy, sz, 1),
                                                          cornerPoint(sx, sy, sz, 2)};
                    AddOutwardPolygon(tri, colour, at);
                }
            }
        }
    }
    FixWinding(mesh_, firstIndex, at);
}

void MeshBuilder::AddUvSphere(float radius, int segments, int rings, Colour colour, const glm::mat4& at) {
    const std::size_t firstIndex = mesh_.indices.size();
    segments = std::max(segments, kMinSegments);
    rings = std::max(rings, 2);
    // Taken before the vertices are pushed, because AddLatitudeBands counts its rows from here.
    const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
    // Runs from the top pole at phi = 0 to the bottom pole. At least two rings are needed, since a
    // single one would join pole to pole and leave no triangles.
    for (int r = 0; r <= rings; ++r) {
        const float phi = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        // The last column repeats the first position, so the band code can use a + 1 without
        // wrapping round.
        for (int s = 0; s <= segments; ++s) {
            const float theta = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            // The minus on z makes the columns run counter-clockwise seen from above, which the
            // index order in AddLatitudeBands needs for outward faces.
            const glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), -std::sin(phi) * std::sin(theta));
            PushVertex(n * radius, n, colour, at);
        }
    }
    AddLatitudeBands(first, rings, segments);
    FixWinding(mesh_, firstIndex, at);
}

// Starts from the 20 faces of an icosahedron and splits each into four per level, so level 2 has
// 320. Faces are flat shaded and share no vertices in the final mesh.
void MeshBuilder::AddIcosphere(float radius, int subdivisions, Colour colour, const glm::mat4& at) {
    const std::size_t firstIndex = mesh_.indices.size();
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<glm::vec3> points = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                                     {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    std::vector<glm::uvec3> faces = {{0, 11, 5}, {0, 5, 1}, {0, 1, 7}, {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                                     {11, 10, 2}, {10, 7, 6}, {7, 1, 8}, {3, 9, 4}, {3, 4, 2}, {3, 2, 6}, {3, 6, 8},
                                     {3, 8, 9}, {4, 9, 5}, {2, 4, 11}, {6, 2, 10}, {8, 6, 7}, {9, 8, 1}};
    for (auto& p : points) p = glm::normalize(p);
    // The limit of 4 levels caps the result at 20 * 256 = 5120 triangles, or 15360 vertices.
    // Values below zero give the plain icosahedron.
    for (int level = 0; level < std::clamp(subdivisions, 0, 4); ++level) {
        std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> midpoints;
        auto midpoint = [&](std::uint32_t a, std::uint32_t b) {
            // Ordering the pair makes the edge 3-7 the same key as 7-3, so the two faces along an
            // edge share one midpoint.
            const auto key = std::minmax(a, b);
            const auto found = midpoints.find(key);
            if (found != midpoints.end()) return found->second;
            // Normalising pushes the midpoint out to the unit sphere; without it the subdivided
            // faces would stay flat.
            points.push_back(glm::normalize(points[a] + points[b]));
            const auto index = static_cast<std::uint32_t>(points.size() - 1);
            midpoints.emplace(key, index);
            return index;
        };
        std::vector<glm::uvec3> finer;
        for (const auto& f : faces) {
            const std::uint32_t ab = midpoint(f.x, f.y), bc = midpoint(f.y, f.z), ca = midpoint(f.z, f.x);
            // Three corner triangles and the middle one, each listed in the direction of the
            // parent so that they still face outwards.
            finer.insert(finer.end(), {{f.x, ab, ca}, {f.y, bc, ab}, {f.z, ca, bc}, {ab, bc, ca}});
        }
        faces = std::move(finer);
    }
    for (const auto& f : faces) AddFlatTriangle(points[f.x] * radius, points[f.y] * radius, points[f.z] * radius, colour, at);
    FixWinding(mesh_, firstIndex, at);
}

// Stands on y = 0 and reaches up to `height`, unlike the box and the spheres, which are centred. A
// radius of zero at either end makes a cone and drops that end's cap.
void MeshBuilder::AddCylinder(float bottomRadius, float topRadius, float height, int segments, Colour colour,
                              const glm::mat4& at, bool hasCaps, bool isSmooth) {
    const std::size_t firstIndex = mesh_.indices.size();
    segments = std::max(segments, kMinSegments);
    auto ringPoint = [&](int s, float radius, float y) {
        const float theta = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        return glm::vec3(std::cos(theta) * radius, y, -std::sin(theta) * radius);
    };
    // The side normal leans by the slope, so a cone is lit like a cone and not like a cylinder.
    const float slope = (bottomRadius - topRadius) / std::max(height, 1e-6f);
    for (int s = 0; s < segments; ++s) {
        const glm::vec3 b0 = ringPoint(s, bottomRadius, 0.0f), b1 = ringPoint(s + 1, bottomRadius, 0.0f);
        const glm::vec3 t0 = ringPoint(s, topRadius, height), t1 = ringPoint(s + 1, topRadius, height);
        auto sideNormal = [&](int k) {
            const glm::vec3 radial = ringPoint(k, 1.0f, 0.0f);
            return SafeNormalize(glm::vec3(radial.x, slope, radial.z));
        };
        glm::vec3 n0 = sideNormal(s), n1 = sideNormal(s + 1);
        // For flat shading both edges of the segment take the average normal, so the facet is lit
        // evenly. In smooth mode neighbouring segments compute the same normal at their common
        // edge.
        if (!isSmooth) n0 = n1 = SafeNormalize(sideNormal(s) + sideNormal(s + 1));
        const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
        PushVertex(b0, n0, colour, at);
        PushVertex(b1, n1, colour, at);
        PushVertex(t1, n1, colour, at);
        PushVertex(t0, n0, colour, at);
        // When one radius is zero its two ring points coincide, so the triangle using both of them
        // is left out.
        if (bottomRadius > 0.0f) mesh_.indices.insert(mesh_.indices.end(), {first, first + 1, first + 2});
        if (topRadius > 0.0f) mesh_.indices.insert(mesh_.indices.end(), {first, first + 2, first + 3});
    }
    FixWinding(mesh_, firstIndex, at);  // before the caps: they fix their own winding
    if (hasCaps) {
        const glm::mat4 toTop = glm::mat4({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, height, 0, 1});
        // Mirrors the upward disc to face down. The determinant turns negative, and FixWinding
        // inside AddDisc reverses the triangles to match.
        const glm::mat4 upsideDown = glm::mat4({1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1});
        // The offset stands to the right of `at`, so the cap moves in the cylinder's local space
        // before the caller's transform applies.
        if (topRadius > 0.0f) AddDisc(topRadius, segments, colour, at * toTop);
        if (bottomRadius > 0.0f) AddDisc(bottomRadius, segments, colour, at * upsideDown);
    }
}

void MeshBuilder::AddCone(float radius, float height, int segments, Colour colour, const glm::mat4& at) {
    AddCylinder(radius, 0.0f, height, segments, colour, at, true, false);
}

// `height` is the length of the straight middle, so the whole capsule is height + 2 * radius tall,
// centred on the origin.
void MeshBuilder::AddCapsule(float radius, float height, int segments, Colour colour, const glm::mat4& at) {
    const std::size_t firstIndex = mesh_.indices.size();
    segments = std::max(segments, kMinSegments);
    const int halfRings = std::max(segments / 4, 2);
    const int rings = halfRings * 2 + 1;  // the extra ring is the straight middle
    const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        // The equator row is used twice, once at each end of the middle. With 16 segments
        // halfRings is 4 and rings is 9: rows 4 and 5 both use sphere ring 4, at +height / 2 and
        // -height / 2.
        const int sphereRing = r <= halfRings ? r : r - 1;
        const float phi = glm::pi<float>() * static_cast<float>(sphereRing) / static_cast<float>(halfRings * 2);
        const float centreY = r <= halfRings ? height * 0.5f : -height * 0.5f;
        for (int s = 0; s <= segments; ++s) {
            const float theta = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), -std::sin(phi) * std::sin(theta));
            PushVertex(n * radius + glm::vec3(0.0f, centreY, 0.0f), n, colour, at);
        }
    }
    AddLatitudeBands(first, rings, segments);
    FixWinding(mesh_, firstIndex, at);
}

// Lies flat around the y axis: majorRadius reaches the middle of the tube and minorRadius is the
// tube's own radius.
void MeshBuilder::AddTorus(float majorRadius, float minorRadius, int segments, int sides, Colour colour, const glm::mat4& at) {
    const std::size_t firstIndex = mesh_.indices.size();
    segments = std::max(segments, kMinSegments);
    sides = std::max(sides, kMinSegments);
    const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        const float theta = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        const glm::vec3 radial(std::cos(theta), 0.0f, -std::sin(theta));
        for (int k = 0; k <= sides; ++k) {
            const float phi = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(sides);
            const glm::vec3 n = radial * std::cos(phi) + glm::vec3(0.0f, std::sin(phi), 0.0f);
            PushVertex(radial * majorRadius + n * minorRadius, n, colour, at);
        }
    }
    // Both directions store a repeated last vertex, so each step along the ring is sides + 1
    // vertices and no index has to wrap.
    const auto row = static_cast<std::uint32_t>(sides + 1);
    for (int s = 0; s < segments; ++s) {
        for (int k = 0; k < sides; ++k) {
            const std::uint32_t a = first + static_cast<std::uint32_t>(s) * row + static_cast<std::uint32_t>(k);
            const std::uint32_t b = a + row;
            mesh_.indices.insert(mesh_.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    }
    FixWinding(mesh_, firstIndex, at);
}

void MeshBuilder::AddDisc(float radius, int segments, Colour colour, const glm::mat4& at) {
    AddRing(0.0f, radius, segments, colour, colour, at);
}

// Lies in the plane y = 0 and faces up, so it is one-sided. Colours blend from the inner to the
// outer edge.
void MeshBuilder::AddRing(float innerRadius, float outerRadius, int segments, Colour innerColour, Colour outerColour,
                          const glm::mat4& at) {
    const std::size_t firstIndex = mesh_.indices.size();
    segments = std::max(segments, kMinSegments);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const auto centre = static_cast<std::uint32_t>(mesh_.vertices.size());
    // With no hole the inner edge shrinks to a single centre vertex, which avoids a ring of
    // triangles without area.
    const bool isDisc = innerRadius <= 0.0f;
    if (isDisc) PushVertex(glm::vec3(0.0f), up, innerColour, at);
    const auto firstRim = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (int s = 0; s < segments; ++s) {
        const float theta = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        const glm::vec3 dir(std::cos(theta), 0.0f, -std::sin(theta));
        PushVertex(dir * outerRadius, up, outerColour, at);
        if (!isDisc) PushVertex(dir * innerRadius, up, innerColour, at);
    }
    const auto n = static_cast<std::uint32_t>(segments);
    for (std::uint32_t s = 0; s < n; ++s) {
        // The rim has no repeated vertex, so the last segment wraps back to the first.
        const std::uint32_t next = (s + 1) % n;
        if (isDisc) {
            mesh_.indices.insert(mesh_.indices.end(), {centre, firstRim + s, firstRim + next});
        } else {
            // Outer and inner vertices alternate, two per step: for s = 1 the outer one is
            // firstRim + 2 and the inner one firstRim + 3.
            const std::uint32_t o0 = firstRim + 2 * s, i0 = o0 + 1, o1 = firstRim + 2 * next, i1 = o1 + 1;
            mesh_.indices.insert(mesh_.indices.end(), {i0, o0, o1, i0, o1, i1});
        }
    }
    FixWinding(mesh_, firstIndex, at);
}

// Lies flat and faces up; size.y runs along z. The corners go counter-clockwise seen from above.
void MeshBuilder::AddQuad(glm::vec2 size, Colour colour, const glm::mat4& at) {
    const std::size_t firstIndex = mesh_.indices.size();
    const glm::vec2 h = size * 0.5f;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const std::uint32_t a = PushVertex({-h.x, 0.0f, h.y}, up, colour, at);
    PushVertex({h.x, 0.0f, h.y}, up, colour, at);
    PushVertex({h.x, 0.0f, -h.y}, up, colour, at);
    PushVertex({-h.x, 0.0f, -h.y}, up, colour, at);
    mesh_.indices.insert(mesh_.indices.end(), {a, a + 1, a + 2, a, a + 2, a + 3});
    FixWinding(mesh_, firstIndex, at);
}

void MeshBuilder::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, Colour colour, const glm::mat4& at) {
    const std::size_t firstIndex = mesh_.indices.size();
    AddFlatTriangle(a, b, c, colour, at);
    FixWinding(mesh_, firstIndex, at);
}

void MeshBuilder::AddTwoSidedTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, Colour colour, const glm::mat4& at) {
    AddTriangle(a, b, c, colour, at);
    // Swapping two corners reverses the winding and with it the computed normal, so each side is
    // lit by its own normal.
    AddTriangle(a, c, b, colour, at);
}

void MeshBuilder::AddMesh(const Mesh& mesh, const glm::mat4& at) {
    const std::size_t firstIndex = mesh_.indices.size();
    const auto offset = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (const Vertex& v : mesh.vertices) PushVertex(v.position, v.normal, v.colour, at);
    // The added mesh counts its indices from zero, so they are shifted past the vertices already
    // here.
    for (std::uint32_t index : mesh.indices) mesh_.indices.push_back(index + offset);
    FixWinding(mesh_, firstIndex, at);
}

// Adds a reversed copy of each triangle from `firstIndex` on, which must be the start of a
// triangle. Positions are already transformed, so no matrix is needed.
void MeshBuilder::AddBackFaces(std::size_t firstIndex) {
    // The end is fixed beforehand because the loop appends to the same list and would otherwise
    // process its own output.
    const std::size_t end = mesh_.indices.size();
    for (std::size_t i = firstIndex; i + 2 < end; i += 3) {
        const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
        for (std::size_t k : {i, i + 2, i + 1}) {
            // Works on a copy, since push_back may move the storage that a reference would point
            // into.
            Vertex v = mesh_.vertices[mesh_.indices[k]];
            v.normal = -v.normal;
            mesh_.vertices.push_back(v);
        }
        mesh_.indices.insert(mesh_.indices.end(), {first, first + 1, first + 2});
    }
}

// `first` counts vertices, not indices as in AddBackFaces. The callback sees final positions with
// `at` applied and may change any part of a vertex.
void MeshBuilder::ShadeFrom(std::size_t first, const std::function<void(Vertex&)>& shade) {
    for (std::size_t i = first; i < mesh_.vertices.size(); ++i) shade(mesh_.vertices[i]);
}

Mesh MeshBuilder::Build() {
    Mesh out = std::move(mesh_);
    // A moved-from vector has unspecified contents, so a fresh mesh is assigned to let the builder
    // start again from empty.
    mesh_ = Mesh{};
    return out;
}

}  // namespace ember::render
