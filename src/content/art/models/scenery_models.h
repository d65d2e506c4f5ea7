#pragma once
// The board, the arena grounds and their props, the closing circle's wall and the zone ring.
#include <string_view>
#include <vector>

#include "content/board_objects.h"
#include "platform/render/model.h"

namespace ember::art {

/// One arena location: its ground model and the props scattered over it.
struct LocationLook {
    std::string_view name;        // "Grassland", "Desert", … : its ground model is "Ground_" and the name
    glm::vec3 skyColour{0.5f, 0.75f, 0.95f};  // for pictures drawn without the level list
    std::vector<std::string_view> props;  // prop and decal model names, placed by the level list or the demo
};

/// The shipped locations, in the order the level list uses them.
const std::vector<LocationLook>& Locations();

inline constexpr float kBoardCellSize = 1.7f;     // m, edge of one board tile
inline constexpr float kBoardTileTop = 0.18f;     // m, the tile's height: its art is sunk by it
inline constexpr float kBoardCellSpacing = content::kCellSpacing;  // the base spans the cells as the board lays them
inline constexpr float kGroundRadius = 92.0f;     // m before the location's scale, which takes it past the props

render::Model BuildBoardCell(bool isDotted);
render::Model BuildBoardBase();
render::Model BuildGround(const LocationLook& location);
/// Props: "Tree", "Bush", "Rock", "Cactus", "DesertRock", "Pine", "SnowRock", "LavaRock", "DeadTree",
/// "Flower"; low decals for the play area, none over 0.3 m: "FlowerPatch", "GrassTuft", "Pebbles",
/// "SandRipple", "SnowDrift", "LavaCrack", "IcePatch", "FallenLeaves", "AshPile", "Heather",
/// "Puddle", "ReedTuft". An unknown name gives an empty model.
render::Model BuildProp(std::string_view name);
/// Radius 1, height 1 around the origin: scale it (r, h, r) to the circle's size.
render::Model BuildCircleWall();
/// A flat ring of radius 1 on the ground, to be tinted per zone and scaled by the zone's size.
render::Model BuildZoneRing();

}  // namespace ember::art
