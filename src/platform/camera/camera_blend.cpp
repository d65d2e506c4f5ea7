/*
 * Mixes two camera views by a weight; BlendWeight turns elapsed time into that weight through
 * EaseInOut, while Blend itself stays linear in t.
 */
#include "platform/camera/camera_blend.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/math/rotation.h"

namespace ember::camera {

float EaseInOut(float t) {
    const float x = std::clamp(t, 0.0f, 1.0f);
    // At x = 0.25 this is 0.0625 * 2.5 = 0.15625, so the start is slow.
    return x * x * (3.0f - 2.0f * x);
}

float BlendWeight(float elapsedSeconds, float durationSeconds) {
    if (durationSeconds <= 0.0f) return 1.0f;
    return EaseInOut(elapsedSeconds / durationSeconds);
}

CameraView Blend(const CameraView& from, const CameraView& to, float t) {
    // glm::mix extrapolates outside [0, 1], so an unclamped t would overshoot both views.
    const float x = std::clamp(t, 0.0f, 1.0f);
    return {
        .position = glm::mix(from.position, to.position, x),
        .rotation = math::Slerp(from.rotation, to.rotation, x),
        .fieldOfViewDegrees = glm::mix(from.fieldOfViewDegrees, to.fieldOfViewDegrees, x),
        .nearPlane = glm::mix(from.nearPlane, to.nearPlane, x),
        .farPlane = glm::mix(from.farPlane, to.farPlane, x),
        .screenSize = to.screenSize,
    };
}

}  // namespace ember::camera
