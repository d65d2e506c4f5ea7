#pragma once
// The safe circle's marker on the battle HUD: an arrow with the distance to the circle's edge,
// pinned to the screen's border while the edge is out of view, and the warning shown while the
// player's army stands outside the circle. Both live in the in-game panel, hidden until a battle.
#include "content/arena_objects.h"
#include "platform/runtime/game_object.h"

namespace ember::arena { class CircleEdgeMarker; }

namespace ember::content {

inline constexpr const char* kCircleMarkerName = "circleEdgeMarker";
inline constexpr const char* kCircleWarningName = "circleOutsideWarning";
inline constexpr const char* kCircleDistancePattern = "SAFE ZONE {0} m";
inline constexpr const char* kCircleWarningText = "OUTSIDE THE SAFE ZONE!";

/// Builds the marker and the warning under `inGamePanel` and the component that drives them.
arena::CircleEdgeMarker& BuildCircleEdgeMarker(Scene& scene, GameObject& inGamePanel, const ArenaObjects& arena);

}  // namespace ember::content
