#pragma once
// The arena's fixed objects: the player's zone, the closing circle, the two anchors the fight and
// result cameras look at, and the camera rig with its four framings over the main camera.
#include "platform/runtime/scene.h"
#include "platform/runtime/transform.h"

namespace ember::arena {
class CircleZone;
class PlayerZone;
}  // namespace ember::arena

namespace ember::content {

inline constexpr float kPlayerZoneMoveSpeed = 5.0f;  // m/s per axis at full deflection; the units, braking towards
                                                    // anchors that move away, trail them by about 2.5 m at this pace
inline constexpr float kPlayerZoneRotationSpeed = 360.0f;  // degrees/s: the ring faces a new way in half a second

struct ArenaObjects {
    arena::PlayerZone* playerZone = nullptr;
    arena::CircleZone* circleZone = nullptr;
    Transform* battleAnchor = nullptr;
    Transform* entityMiddleAnchor = nullptr;
};

/// Builds the player's zone (tag "Zone", ring hidden and collider off until a battle) and the
/// circle (hidden until a battle).
ArenaObjects BuildArena(Scene& scene);

/// Puts the camera brain on the main camera and builds the rig: the board framing where the main
/// camera stands now, the player zone's follow camera and the two anchored ones.
void BuildCameraRig(Scene& scene, const ArenaObjects& arena);

}  // namespace ember::content
