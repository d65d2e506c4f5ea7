#pragma once
// Checks on a mesh's surface shared by the mesh tests: closed, wound outwards, how much it holds.
#include <cmath>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/mesh.h"

namespace ember::render {

// Welds vertices by position, so flat-shaded copies of a corner count as one point.
inline std::vector<int> WeldedIds(const Mesh& mesh) {
    std::map<std::tuple<long, long, long>, int> ids;
    std::vector<int> out;
    for (const Vertex& v : mesh.vertices) {
        const auto key = std::make_tuple(std::lround(v.position.x * 1e4), std::lround(v.position.y * 1e4), std::lround(v.position.z * 1e4));
        out.push_back(ids.emplace(key, static_cast<int>(ids.size())).first->second);
    }
    return out;
}

// Closed and consistently wound: every directed edge is matched by exactly one opposite edge.
inline bool IsClosed(const Mesh& mesh) {
    const std::vector<int> id = WeldedIds(mesh);
    std::map<std::pair<int, int>, int> edges;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const int a = id[mesh.indices[i]], b = id[mesh.indices[i + 1]], c = id[mesh.indices[i + 2]];
        if (a == b || b == c || c == a) continue;  // degenerate slivers at poles add no surface
        ++edges[{a, b}];
        ++edges[{b, c}];
        ++edges[{c, a}];
    }
    for (const auto& [edge, count] : edges) {
        const auto back = edges.find({edge.second, edge.first});
        if (count != 1 || back == edges.end() || back->second != 1) return false;
    }
    return !edges.empty();
}

// Positive when the faces point outwards (divergence theorem over the triangles).
inline float SignedVolume(const Mesh& mesh) {
    float volume = 0.0f;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                        c = mesh.vertices[mesh.indices[i + 2]].position;
        volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    return volume;
}

}  // namespace ember::render
