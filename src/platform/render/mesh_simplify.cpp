#include "platform/render/mesh_simplify.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <unordered_map>

namespace ember::render {
namespace {

constexpr float kColourSteps = 255.0f;  // colours that round to the same 8-bit value count as one
// Built shapes put seams and poles on round coordinates (0, ±radius), where copies of one corner
// differ in the last bit; a grid edge through such a coordinate would tear them apart and open a
// crack. Shifting the grid by an odd share of a cube keeps its edges away from them.
constexpr float kGridShift = 0.371f;

struct ClusterKey {
    std::int32_t x, y, z;
    std::uint32_t colour;  // RGBA, 8 bits each
    bool operator==(const ClusterKey&) const = default;
};

struct ClusterKeyHash {
    std::size_t operator()(const ClusterKey& k) const {
        std::uint64_t h = 1469598103934665603ull;
        for (std::uint32_t part : {static_cast<std::uint32_t>(k.x), static_cast<std::uint32_t>(k.y), static_cast<std::uint32_t>(k.z), k.colour}) {
            h = (h ^ part) * 1099511628211ull;
        }
        return static_cast<std::size_t>(h);
    }
};

struct Cluster {
    glm::vec3 positionSum{0.0f};
    float distanceSum = 0.0f;  // from the centre the corners are pushed out from
    glm::vec3 normalSum{0.0f};
    glm::vec4 colour{1.0f};                   // the first vertex's: all of them round to it
    glm::vec3 firstNormal{0.0f, 1.0f, 0.0f};  // when the normals cancel out (a thin sheet's two sides)
    int count = 0;
};

std::uint32_t PackColour(glm::vec4 colour) {
    const glm::vec4 c = glm::round(glm::clamp(colour, 0.0f, 1.0f) * kColourSteps);
    return static_cast<std::uint32_t>(c.r) | static_cast<std::uint32_t>(c.g) << 8 | static_cast<std::uint32_t>(c.b) << 16 |
           static_cast<std::uint32_t>(c.a) << 24;
}

// The same triangle whichever corner it starts from; the winding stays.
std::array<std::uint32_t, 3> Canonical(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    if (b < a && b < c) return {b, c, a};
    if (c < a && c < b) return {c, a, b};
    return {a, b, c};
}

std::uint32_t Root(std::vector<std::uint32_t>& parent, std::uint32_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
}

// The shapes of a mesh: each triangle's component, joined through shared vertex indices.
std::vector<Mesh> SplitIntoShapes(const Mesh& mesh) {
    std::vector<std::uint32_t> parent(mesh.vertices.size());
    for (std::uint32_t i = 0; i < parent.size(); ++i) parent[i] = i;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t a = Root(parent, mesh.indices[t]);
        parent[Root(parent, mesh.indices[t + 1])] = a;
        parent[Root(parent, mesh.indices[t + 2])] = a;
    }
    std::unordered_map<std::uint32_t, std::size_t> shapeOf;
    std::vector<Mesh> shapes;
    std::vector<std::uint32_t> localIndex(mesh.vertices.size(), UINT32_MAX);
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const auto [found, isNew] = shapeOf.try_emplace(Root(parent, mesh.indices[t]), shapes.size());
        if (isNew) shapes.emplace_back();
        Mesh& shape = shapes[found->second];
        for (std::size_t k = 0; k < 3; ++k) {
            const std::uint32_t index = mesh.indices[t + k];
            if (localIndex[index] == UINT32_MAX) {
                localIndex[index] = static_cast<std::uint32_t>(shape.vertices.size());
                shape.vertices.push_back(mesh.vertices[index]);
            }
            shape.indices.push_back(localIndex[index]);
        }
    }
    return shapes;
}

struct Box {
    glm::vec3 low, high;
};

Box BoxOf(const Mesh& mesh) {
    Box box{mesh.vertices.front().position, mesh.vertices.front().position};
    for (const Vertex& v : mesh.vertices) {
        box.low = glm::min(box.low, v.position);
        box.high = glm::max(box.high, v.position);
    }
    return box;
}

// With `pushOutFrom`, each melted corner moves out from that point to the mean distance of the
// corners it replaces: a mean of points on a round surface lies inside it, and a shape clustered
// on a cube about its own size would otherwise shrink visibly.
Mesh Clustered(const Mesh& mesh, float cubeSize, std::optional<glm::vec3> pushOutFrom) {
    if (!(cubeSize > 0.0f) || mesh.vertices.empty()) return mesh;
    glm::vec3 low(mesh.vertices.front().position);
    for (const Vertex& v : mesh.vertices) low = glm::min(low, v.position);
    low -= kGridShift * cubeSize;

    std::unordered_map<ClusterKey, std::uint32_t, ClusterKeyHash> clusterOf;
    std::vector<Cluster> clusters;
    std::vector<std::uint32_t> remap(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vertex& v = mesh.vertices[i];
        const glm::vec3 cell = glm::floor((v.position - low) / cubeSize);
        const ClusterKey key{static_cast<std::int32_t>(cell.x), static_cast<std::int32_t>(cell.y), static_cast<std::int32_t>(cell.z),
                             PackColour(v.colour)};
        const auto [found, isNew] = clusterOf.try_emplace(key, static_cast<std::uint32_t>(clusters.size()));
        if (isNew) clusters.push_back({.colour = v.colour, .firstNormal = v.normal});
        Cluster& cluster = clusters[found->second];
        cluster.positionSum += v.position;
        if (pushOutFrom) cluster.distanceSum += glm::length(v.position - *pushOutFrom);
        cluster.normalSum += v.normal;
        ++cluster.count;
        remap[i] = found->second;
    }

    Mesh out;
    out.vertices.reserve(clusters.size());
    for (const Cluster& cluster : clusters) {
        const float n = static_cast<float>(cluster.count);
        const float normalLength = glm::length(cluster.normalSum);
        glm::vec3 position = cluster.positionSum / n;
        if (pushOutFrom && glm::length(position - *pushOutFrom) > 1e-6f) {
            position = *pushOutFrom + glm::normalize(position - *pushOutFrom) * (cluster.distanceSum / n);
        }
        out.vertices.push_back({.position = position,
                                .normal = normalLength > 1e-4f ? cluster.normalSum / normalLength : cluster.firstNormal,
                                .colour = cluster.colour});
    }
    std::set<std::array<std::uint32_t, 3>> kept;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t a = remap[mesh.indices[t]], b = remap[mesh.indices[t + 1]], c = remap[mesh.indices[t + 2]];
        if (a == b || b == c || a == c) continue;
        if (!kept.insert(Canonical(a, b, c)).second) continue;
        out.indices.insert(out.indices.end(), {a, b, c});
    }
    // Vertices no triangle uses any more (a vanished eye) would only cost vertex shading.
    std::vector<std::uint32_t> compact(out.vertices.size(), UINT32_MAX);
    Mesh packed;
    for (std::uint32_t& index : out.indices) {
        if (compact[index] == UINT32_MAX) {
            compact[index] = static_cast<std::uint32_t>(packed.vertices.size());
            packed.vertices.push_back(out.vertices[index]);
        }
        index = compact[index];
    }
    packed.indices = std::move(out.indices);
    return packed;
}

}  // namespace

Mesh SimplifyByClustering(const Mesh& mesh, float cubeSize) { return Clustered(mesh, cubeSize, std::nullopt); }

Mesh SimplifyEachShape(const Mesh& mesh, float share) {
    if (!(share > 0.0f) || mesh.vertices.empty()) return mesh;
    Mesh out;
    for (const Mesh& shape : SplitIntoShapes(mesh)) {
        // Cubes sized by the box's shortest side: a thin trunk is measured across, not along.
        const Box box = BoxOf(shape);
        const glm::vec3 size = box.high - box.low;
        const Mesh coarse = Clustered(shape, std::min({size.x, size.y, size.z}) * share, (box.low + box.high) * 0.5f);
        const auto base = static_cast<std::uint32_t>(out.vertices.size());
        out.vertices.insert(out.vertices.end(), coarse.vertices.begin(), coarse.vertices.end());
        for (std::uint32_t index : coarse.indices) out.indices.push_back(base + index);
    }
    return out;
}

}  // namespace ember::render
