#include "platform/math/rotation.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>

namespace ember::math {
namespace {

// Below this squared length a direction has no usable heading: a millionth of its unit length.
constexpr float kDegenerateLengthSquared = 1e-12f;
// Looking this close to straight up or down (cos pitch below it), yaw and roll turn about the same
// axis and only their sum means anything, so the decomposition gives it all to the yaw.
constexpr float kGimbalLockCosPitch = 1e-5f;

float Degrees(float radians) { return radians * (180.0f / glm::pi<float>()); }

// A half turn comes out of atan2 as -180 (plus rounding) as often as +180; within this of -180 it
// is reported as +180, the end the documented range (-180, 180] keeps.
constexpr float kHalfTurnSnapDegrees = 1e-4f;
// A rotation this close to its target counts as there, so rounding in a run of steps never leaves
// a last step of a few millionths of a degree.
constexpr float kArrivedRadians = 1e-5f;

float HalfOpenDegrees(float radians) {
    const float degrees = Degrees(radians);
    return degrees <= -180.0f + kHalfTurnSnapDegrees ? 180.0f : degrees;
}

// Shortest turn from +Z onto the unit vector `to`; opposite +Z turns half way round the world up.
glm::quat TurnFromForward(glm::vec3 to) {
    const glm::vec3 axis = glm::cross(kForward, to);
    const float cosine = glm::dot(kForward, to);
    if (glm::dot(axis, axis) < kDegenerateLengthSquared) {
        return cosine > 0.0f ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : glm::angleAxis(glm::pi<float>(), kUp);
    }
    // The half-way quaternion (1 + cos, sin * axis) normalised is the rotation by the full angle.
    return glm::normalize(glm::quat(1.0f + cosine, axis.x, axis.y, axis.z));
}

float AngleRadians(const glm::quat& from, const glm::quat& to) {
    // atan2 of the relative rotation keeps small angles precise, where acos of a dot would not.
    const glm::quat relative = glm::conjugate(from) * to;
    const float vectorLength = glm::length(glm::vec3(relative.x, relative.y, relative.z));
    return 2.0f * std::atan2(vectorLength, std::abs(relative.w));
}

}  // namespace

glm::quat EulerDegrees(glm::vec3 degrees) {
    const glm::vec3 radians = glm::radians(degrees);
    return glm::angleAxis(radians.y, kUp) * glm::angleAxis(radians.x, kRight) *
           glm::angleAxis(radians.z, kForward);
}

glm::vec3 ToEulerDegrees(const glm::quat& rotation) {
    // Columns of R = Ry * Rx * Rz: the forward column is (sin y cos x, -sin x, cos y cos x) and
    // the first two rows of the right and up columns hold the roll (glm indexes [column][row]).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const glm::vec3 forward = m[2];
    const float cosPitch = std::hypot(forward.x, forward.z);
    const float pitch = std::atan2(-forward.y, cosPitch);
    if (cosPitch < kGimbalLockCosPitch) {
        const float yaw = std::atan2(-m[0][2], m[0][0]);
        return {Degrees(pitch), HalfOpenDegrees(yaw), 0.0f};
    }
    const float yaw = std::atan2(forward.x, forward.z);
    const float roll = std::atan2(m[0][1], m[1][1]);
    return {Degrees(pitch), HalfOpenDegrees(yaw), HalfOpenDegrees(roll)};
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    if (glm::dot(forward, forward) < kDegenerateLengthSquared) return {1.0f, 0.0f, 0.0f, 0.0f};
    const glm::vec3 f = glm::normalize(forward);
    const glm::vec3 right = glm::cross(up, f);
    if (glm::dot(right, right) < kDegenerateLengthSquared * glm::dot(up, up) ||
        glm::dot(up, up) < kDegenerateLengthSquared) {
        return TurnFromForward(f);
    }
    const glm::vec3 r = glm::normalize(right);
    const glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

float AngleBetween(const glm::quat& from, const glm::quat& to) {
    return Degrees(AngleRadians(from, to));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxRadians) {
    const float angle = AngleRadians(from, to);
    const float step = std::max(maxRadians, 0.0f);
    if (angle <= step + kArrivedRadians) return to;
    return Slerp(from, to, step / angle);
}

glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t) {
    if (t <= 0.0f) return from;
    if (t >= 1.0f) return to;
    // glm's three-argument slerp takes the short way round (it flips `to` when the dot is negative).
    return glm::normalize(glm::slerp(from, to, t));
}

float SignedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis) {
    if (glm::dot(from, from) == 0.0f || glm::dot(to, to) == 0.0f) return 0.0f;
    const glm::vec3 normal = glm::cross(from, to);
    const float unsignedDegrees = Degrees(std::atan2(glm::length(normal), glm::dot(from, to)));
    return glm::dot(axis, normal) < 0.0f ? -unsignedDegrees : unsignedDegrees;
}

glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistance) {
    const glm::vec3 delta = target - current;
    const float distance = glm::length(delta);
    const float step = std::max(maxDistance, 0.0f);
    if (distance <= step) return target;
    return current + delta * (step / distance);
}

float MoveTowards(float current, float target, float maxDelta) {
    const float step = std::max(maxDelta, 0.0f);
    if (std::abs(target - current) <= step) return target;
    return target > current ? current + step : current - step;
}

}  // namespace ember::math
