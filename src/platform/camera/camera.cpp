/*
 * Presents an object's transform and this lens as a CameraView, and keeps the runtime's one
 * mainCamera slot: filled on activation, cleared on deactivation, read by Main.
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

Camera* Camera::Main(Runtime& runtime) { return runtime.GetServices().mainCamera; }

void Camera::OnActivate() {
    Services& services = GetRuntime().GetServices();
    if (isMain_ && services.mainCamera == nullptr) services.mainCamera = this;
}

void Camera::OnDeactivate() {
    Services& services = GetRuntime().GetServices();
    // Only the holder empties the slot. A main camera that activated while it was taken gets it
    // only by activating again.
    if (services.mainCamera == this) services.mainCamera = nullptr;
}

}  // namespace ember::camera
