#pragma once
// The main camera as a component: a lens on its object's transform. The first main camera that
// becomes active is the one the game projects through (world-to-screen, screen-point rays).
#include <glm/glm.hpp>

#include "platform/camera/projection.h"
#include "platform/runtime/component.h"

namespace ember::camera {

class Camera : public Component {
public:
    explicit Camera(GameObject& object, bool isMain = true) : Component(object), isMain_(isMain) {}

    float fieldOfViewDegrees = kDefaultFieldOfView;
    float nearPlane = kDefaultNearPlane;
    float farPlane = kDefaultFarPlane;
    glm::vec4 clearColor{0.45f, 0.7f, 0.95f, 1.0f};

    /// The view now: the object's world placement, this lens and the runtime's screen.
    [[nodiscard]] CameraView View() const;
    [[nodiscard]] glm::vec3 WorldToScreenPoint(glm::vec3 world) const { return WorldToScreen(View(), world); }
    [[nodiscard]] math::Ray ScreenPointToRay(glm::vec2 pixels) const { return camera::ScreenPointToRay(View(), pixels); }

    /// The main camera of the runtime, or null when none is active.
    static Camera* Main(Runtime& runtime);

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    bool isMain_;
};

}  // namespace ember::camera
