#include "platform/camera/projection.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace ember::camera {
namespace {

// The depth used for a point level with the camera, where the perspective divide has no answer;
// it lands the point far off screen instead of at infinity.
constexpr float kMinProjectionDepth = 1e-6f;  // m
constexpr float kMinScreenSide = 1.0f;        // px

glm::vec2 UsableScreenSize(const CameraView& view) {
    return glm::max(view.screenSize, glm::vec2(kMinScreenSide));
}

float TanHalfFieldOfView(const CameraView& view) {
    return std::tan(glm::radians(view.fieldOfViewDegrees) * 0.5f);
}

glm::vec3 ToCameraLocal(const CameraView& view, glm::vec3 point) {
    return glm::conjugate(view.rotation) * (point - view.position);
}

}  // namespace

float AspectRatio(const CameraView& view) {
    const glm::vec2 size = UsableScreenSize(view);
    return size.x / size.y;
}

glm::mat4 ViewMatrix(const CameraView& view) {
    const glm::mat4 mirrorZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    const glm::mat4 turn = glm::mat4_cast(glm::conjugate(view.rotation));
    return mirrorZ * turn * glm::translate(glm::mat4(1.0f), -view.position);
}

glm::mat4 ProjectionMatrix(const CameraView& view) {
    // The explicit right-handed, minus-one-to-one form, whatever glm's configuration macros say.
    return glm::perspectiveRH_NO(glm::radians(view.fieldOfViewDegrees), AspectRatio(view), view.nearPlane,
                                 view.farPlane);
}

glm::vec3 WorldToScreen(const CameraView& view, glm::vec3 point) {
    // The same numbers as projection * view and the perspective divide, without the round trip
    // through a 4x4 matrix and its rounding.
    const glm::vec3 local = ToCameraLocal(view, point);
    const float divisor = std::abs(local.z) >= kMinProjectionDepth ? local.z
                          : local.z < 0.0f                         ? -kMinProjectionDepth
                                                                   : kMinProjectionDepth;
    const float halfHeight = TanHalfFieldOfView(view) * divisor;
    const glm::vec2 ndc{local.x / (halfHeight * AspectRatio(view)), local.y / halfHeight};
    const glm::vec2 pixels = (ndc + 1.0f) * 0.5f * UsableScreenSize(view);
    return {pixels, local.z};
}

math::Ray ScreenPointToRay(const CameraView& view, glm::vec2 pixels) {
    const glm::vec2 ndc = pixels / UsableScreenSize(view) * 2.0f - 1.0f;
    const float halfHeight = TanHalfFieldOfView(view) * view.nearPlane;
    const glm::vec3 nearPoint{ndc.x * halfHeight * AspectRatio(view), ndc.y * halfHeight, view.nearPlane};
    return {view.position + view.rotation * nearPoint, glm::normalize(view.rotation * nearPoint)};
}

}  // namespace ember::camera
