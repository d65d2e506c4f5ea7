#pragma once
// The safe circle's marker on the battle HUD: an arrow with the distance to the circle's edge,
// pinned to the screen's border while the edge is out of view, and the warning shown while the
// player's army stands outside the circle. Both stand in a holder just above the in-game panel,
// so the zones' indicators there never cover them and every later panel does; they show only
// while the in-game panel does.
#include "content/arena_objects.h"
#include "platform/runtime/game_object.h"

namespace ember::arena { class CircleEdgeMarker; }

namespace ember::content {

inline constexpr const char* kCircleMarkerHolderName = "circleMarker";
inline constexpr const char* kCircleMarkerName = "circleEdgeMarker";
inline constexpr const char* kCircleWarningName = "circleOutsideWarning";
inline constexpr const char* kCircleDistancePattern = "SAFE ZONE {0} m";
inline constexpr const char* kCircleWarningText = "OUTSIDE THE SAFE ZONE!";

/// The empty holder, made on `canvas` right after the in-game panel (before the later panels).
GameObject& BuildCircleMarkerHolder(Scene& scene, GameObject& canvas);

/// Fills `holder` with the marker and the warning and the component that drives them.
arena::CircleEdgeMarker& BuildCircleEdgeMarker(Scene& scene, GameObject& holder, const GameObject& inGamePanel,
                                               const ArenaObjects& arena);

}  // namespace ember::content
