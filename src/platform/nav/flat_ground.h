#pragma once
// The arena ground the tests, the benchmark and the level content build on: a flat rectangle
// centred on the origin with upright boxes standing on it.

#include <vector>

#include <glm/vec2.hpp>

#include "platform/nav/triangle_soup.h"

namespace ember::nav {

/// An axis-aligned box standing on the ground.
struct BoxObstacle {
    glm::vec2 center{0.0f, 0.0f};  // m: x and z of the footprint's centre
    glm::vec2 size{1.0f, 1.0f};    // m: footprint along x and z
    float height = 2.0f;           // m above the ground; keep it above the agents' climb
};

struct FlatGroundDesc {
    glm::vec2 size{60.0f, 60.0f};  // m along x and z; the default arena
    float height = 0.0f;           // m: the ground's Y
    std::vector<BoxObstacle> obstacles{};
};

/// Builds the ground with a hole under every box footprint (clipped to the ground), so the
/// floor inside a box never becomes a walkable pocket, plus each box's sides and roof, marked not
/// walkable. Boxes may overlap each other and the ground's edge. A box with a zero footprint
/// cuts nothing.
TriangleSoup MakeFlatGround(const FlatGroundDesc& desc);

}  // namespace ember::nav
