#pragma once
// The lobby: the merge board with its 16 cells, the ground under it and the camera over it, and
// the listener that keeps board gestures away from the interface. The screens' UIController is
// made here too, ahead of the board that calls it; the HUD's builder gives it its panels.
#include "content/game_build.h"

namespace ember::content {

inline constexpr const char* kMainCameraName = "Main Camera";
inline constexpr float kCellSpacing = 2.2f;  // m between cell centres: units of level 15 still fit

/// The world position of cell `number` (1..16): four rows of four, row 1 farthest from the camera.
/// No cell stands at the world origin, which a gliding unit reads as "no glide target".
glm::vec3 CellPosition(int number);

/// Builds the board object (with MergeGrid), its cells, the lobby ground and the main camera.
void BuildBoard(Scene& scene, GameBuild& build);

}  // namespace ember::content
