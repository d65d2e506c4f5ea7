#pragma once
// Rotations and small movement helpers on glm values, in the world's conventions
// (math/conventions.h). All functions are pure; angles in degrees unless the name says radians.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/math/conventions.h"

namespace ember::math {

/// The rotation of Euler angles in degrees: x = pitch, y = yaw, z = roll, applied roll, pitch,
/// yaw. Any values are accepted (370 is 10).
glm::quat EulerDegrees(glm::vec3 degrees);

/// The Euler angles of `rotation`, in degrees: pitch in [-90, 90], yaw and roll in (-180, 180].
/// EulerDegrees(ToEulerDegrees(q)) is q again (as a rotation). Facing straight up or down, the
/// roll is folded into the yaw and returned as 0.
glm::vec3 ToEulerDegrees(const glm::quat& rotation);

/// The rotation that turns local +Z onto `forward` and keeps local +Y as close to `up` as it can.
/// Neither needs to be unit length. A zero `forward` gives the identity; a `forward` along `up`
/// (or a zero `up`) gives the shortest turn from +Z onto `forward`.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = kUp);

/// The angle between two unit rotations, in degrees [0, 180], the short way round.
float AngleBetween(const glm::quat& from, const glm::quat& to);

/// Turns `from` toward `to` by at most `maxRadians`, never overshooting; returns `to` exactly
/// once in reach (within 1e-5 rad counts as in reach). A negative `maxRadians` counts as 0: it
/// never turns away.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxRadians);

/// Spherical interpolation the short way round, `t` clamped to [0, 1]; t = 0 gives `from` and
/// t = 1 gives `to`, both exactly.
glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t);

/// The angle from `from` to `to` in degrees [-180, 180], positive when the turn is
/// counter-clockwise about `axis` (the sign of dot(axis, cross(from, to)), zero counting as
/// positive). Vectors opposite each other give +180; a zero vector gives 0.
float SignedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis);

/// Moves `current` in a straight line toward `target` by at most `maxDistance`; returns `target`
/// exactly once in reach. A negative `maxDistance` counts as 0.
glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistance);

/// The same on one value.
float MoveTowards(float current, float target, float maxDelta);

}  // namespace ember::math
