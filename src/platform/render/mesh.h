#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace ember::render {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit length
    glm::vec4 colour{1.0f};              // RGBA as shown; alpha < 1 only matters in transparent draws
};

/// An indexed triangle list, counter-clockwise faces outward.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    [[nodiscard]] bool IsEmpty() const { return indices.empty(); }
};

}  // namespace ember::render
