#pragma once
// A small arena for the navigation tests: 30 x 30 m with a wall across the middle, so paths
// have to bend, and two boxes in opposite corners with roofs wide enough to hold a region if
// they were walkable. Small enough to build in milliseconds.

#include <gtest/gtest.h>

#include "platform/nav/flat_ground.h"
#include "platform/nav/nav_mesh.h"

namespace ember::nav::test {

inline constexpr float kHalfSize = 15.0f;  // m: the ground spans [-15, 15] on x and z
// The wall: x in [-0.5, 0.5], z in [-6, 6]; agents have to walk around its ends.
inline constexpr BoxObstacle kWall{{0.0f, 0.0f}, {1.0f, 12.0f}, 2.0f};
inline constexpr BoxObstacle kNorthWestBox{{-8.0f, 8.0f}, {5.0f, 5.0f}, 1.5f};
inline constexpr BoxObstacle kSouthEastBox{{8.0f, -8.0f}, {5.0f, 5.0f}, 3.0f};

inline FlatGroundDesc ArenaDesc() {
    return {{2.0f * kHalfSize, 2.0f * kHalfSize}, 0.0f, {kWall, kNorthWestBox, kSouthEastBox}};
}

inline NavMesh BuildArena() {
    NavMeshOrError built = BuildNavMesh(MakeFlatGround(ArenaDesc()));
    if (auto* error = std::get_if<NavMeshError>(&built)) {
        ADD_FAILURE() << "arena did not build: " << error->reason;
    }
    return std::move(std::get<NavMesh>(built));
}

}  // namespace ember::nav::test
