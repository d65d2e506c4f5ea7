#pragma once
// The world's conventions, stated once so every subsystem agrees on them.
//
// - Y is up; lengths are metres, times seconds.
// - An object's forward axis is its local +Z, its up axis local +Y and its right axis local +X.
//   The numbers are glm's (a rotation matrix, quaternion or cross product is the usual formula),
//   and a camera shows its local +X on the right of the screen while it looks along its +Z (see
//   camera/projection.h): an object moving along world +X moves to the right for a camera that
//   looks along world +Z, just as a stick pushed right asks.
// - Euler angles are degrees (pitch about X, yaw about Y, roll about Z) and are applied as roll
//   first, then pitch, then yaw, each about the world axis: R = Ry(yaw) * Rx(pitch) * Rz(roll).
//   So Euler (0, 180, 0) turns an object round to face -Z, and (0, 90, 0) to face +X.
// - A positive angle about an axis turns counter-clockwise when seen from the axis tip: about
//   +Y that takes +Z towards +X, about +Z it takes +X towards +Y.
// - Screen points are pixels with the origin at the bottom-left corner, x to the right and y up.
//   Window systems that count y downwards are flipped where their events come in, not here.
#include <glm/vec3.hpp>

namespace ember::math {

inline constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};  // local +Z
inline constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};       // local and world +Y
inline constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};    // local +X

}  // namespace ember::math
