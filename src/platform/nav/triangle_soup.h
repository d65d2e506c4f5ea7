#pragma once
// Ground geometry for the navigation mesh build: a plain list of triangles, Y-up, in metres.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace ember::nav {

/// Triangles as shared vertices plus three indices each. A triangle can be walked on when its
/// upper side faces up, that is when (b - a) x (c - a) has a positive Y within the mesh's slope
/// limit, and `isWalkable` does not rule it out.
struct TriangleSoup {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
    /// One flag per triangle, or empty when every flat enough triangle may be walked on. False
    /// marks solid geometry nobody stands on (an obstacle's roof), so no agent starts on a roof.
    std::vector<bool> isWalkable;

    [[nodiscard]] std::size_t TriangleCount() const { return indices.size() / 3; }
};

}  // namespace ember::nav
