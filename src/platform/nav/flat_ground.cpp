#include "platform/nav/flat_ground.h"

#include <algorithm>
#include <array>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace ember::nav {
namespace {

struct Rect {
    glm::vec2 min;
    glm::vec2 max;
    [[nodiscard]] bool Contains(glm::vec2 p) const {
        return p.x > min.x && p.x < max.x && p.y > min.y && p.y < max.y;
    }
};

Rect Footprint(const BoxObstacle& box) {
    const glm::vec2 half = glm::abs(box.size) * 0.5f;
    return {box.center - half, box.center + half};
}

/// Appends a planar quad (corners in order around its edge) wound so its normal points along
/// `outward`; the walkable test and any renderer read the winding, so callers state the side.
void AddQuad(TriangleSoup& soup, std::array<glm::vec3, 4> corners, glm::vec3 outward,
             bool isWalkable) {
    if (glm::dot(glm::cross(corners[1] - corners[0], corners[2] - corners[0]), outward) < 0.0f) {
        std::swap(corners[1], corners[3]);
    }
    const auto base = static_cast<std::uint32_t>(soup.vertices.size());
    soup.vertices.insert(soup.vertices.end(), corners.begin(), corners.end());
    for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) soup.indices.push_back(base + i);
    soup.isWalkable.insert(soup.isWalkable.end(), 2, isWalkable);
}

/// The ground's edges plus every footprint edge that falls inside them, sorted and unique:
/// the lines that split the ground into cells each either wholly under a box or wholly free.
std::vector<float> CutLines(float lo, float hi, const std::vector<Rect>& holes, int axis) {
    std::vector<float> lines{lo, hi};
    for (const Rect& hole : holes) {
        for (const float line : {hole.min[axis], hole.max[axis]}) {
            if (line > lo && line < hi) lines.push_back(line);
        }
    }
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

void AddGround(TriangleSoup& soup, const FlatGroundDesc& desc) {
    const glm::vec2 half = glm::abs(desc.size) * 0.5f;
    std::vector<Rect> holes;
    for (const BoxObstacle& box : desc.obstacles) holes.push_back(Footprint(box));

    const std::vector<float> xs = CutLines(-half.x, half.x, holes, 0);
    const std::vector<float> zs = CutLines(-half.y, half.y, holes, 1);
    const float y = desc.height;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        for (std::size_t j = 0; j + 1 < zs.size(); ++j) {
            const glm::vec2 middle{(xs[i] + xs[i + 1]) * 0.5f, (zs[j] + zs[j + 1]) * 0.5f};
            const bool isUnderBox = std::any_of(holes.begin(), holes.end(),
                                                [&](const Rect& r) { return r.Contains(middle); });
            if (isUnderBox) continue;
            AddQuad(soup,
                    {glm::vec3{xs[i], y, zs[j]}, glm::vec3{xs[i], y, zs[j + 1]},
                     glm::vec3{xs[i + 1], y, zs[j + 1]}, glm::vec3{xs[i + 1], y, zs[j]}},
                    glm::vec3{0.0f, 1.0f, 0.0f}, true);
        }
    }
}

void AddBox(TriangleSoup& soup, const BoxObstacle& box, float groundY) {
    const Rect r = Footprint(box);
    const float y0 = groundY;
    const float y1 = groundY + box.height;
    const auto at = [](float x, float y, float z) { return glm::vec3{x, y, z}; };
    AddQuad(soup, {at(r.min.x, y0, r.min.y), at(r.min.x, y0, r.max.y), at(r.min.x, y1, r.max.y),
                   at(r.min.x, y1, r.min.y)},
            {-1.0f, 0.0f, 0.0f}, false);
    AddQuad(soup, {at(r.max.x, y0, r.min.y), at(r.max.x, y0, r.max.y), at(r.max.x, y1, r.max.y),
                   at(r.max.x, y1, r.min.y)},
            {1.0f, 0.0f, 0.0f}, false);
    AddQuad(soup, {at(r.min.x, y0, r.min.y), at(r.max.x, y0, r.min.y), at(r.max.x, y1, r.min.y),
                   at(r.min.x, y1, r.min.y)},
            {0.0f, 0.0f, -1.0f}, false);
    AddQuad(soup, {at(r.min.x, y0, r.max.y), at(r.max.x, y0, r.max.y), at(r.max.x, y1, r.max.y),
                   at(r.min.x, y1, r.max.y)},
            {0.0f, 0.0f, 1.0f}, false);
    // The roof faces up like the ground, so it must be ruled out by flag, not by slope.
    AddQuad(soup, {at(r.min.x, y1, r.min.y), at(r.min.x, y1, r.max.y), at(r.max.x, y1, r.max.y),
                   at(r.max.x, y1, r.min.y)},
            {0.0f, 1.0f, 0.0f}, false);
}

}  // namespace

TriangleSoup MakeFlatGround(const FlatGroundDesc& desc) {
    TriangleSoup soup;
    AddGround(soup, desc);
    for (const BoxObstacle& box : desc.obstacles) AddBox(soup, box, desc.height);
    return soup;
}

}  // namespace ember::nav
