/*
 * Builds a fresh view from the transform and lens on each call, and keeps the runtime's one
 * main-camera slot in step with activation.
 */
#include "platform/camera/camera.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"

namespace ember::camera {

CameraView Camera::View() const {
    const Transform& transform = GetTransform();
    return {.position = transform.Position(),
            .rotation = transform.Rotation(),
            .fieldOfViewDegrees = fieldOfViewDegrees,
            .nearPlane = nearPlane,
            .farPlane = farPlane,
            .screenSize = glm::vec2(GetRuntime().ScreenSize())};
}

Camera* Camera::Main(Runtime& runtime) { return runtime.Cameras().main; }

void Camera::OnActivate() {
    LiveCameras& cameras = GetRuntime().Cameras();
    if (isMain_ && cameras.main == nullptr) cameras.main = this;
}

void Camera::OnDeactivate() {
    LiveCameras& cameras = GetRuntime().Cameras();
    // Only the holder empties the slot, and a main camera that is already active does not move
    // into it.
    if (cameras.main == this) cameras.main = nullptr;
}

}  // namespace ember::camera
