#pragma once
// Virtual cameras and the brain that follows them: every late frame the brain makes the main
// camera show the live virtual camera (the active one of highest priority), blending over
// `blendSeconds` when the live camera changes.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/camera/projection.h"
#include "platform/runtime/component.h"

namespace ember::camera {

class Camera;

class VirtualCamera : public Component {
public:
    using Component::Component;

    int priority = 1;
    Transform* follow = nullptr;      // borrowed; the camera stands at follow + followOffset
    glm::vec3 followOffset{0.0f, 10.0f, -10.0f};
    Transform* lookAt = nullptr;      // borrowed; null keeps the virtual camera's own rotation
    float fieldOfViewDegrees = kDefaultFieldOfView;

    /// The pose this virtual camera asks for now.
    [[nodiscard]] CameraView Pose() const;

    void OnActivate() override;
    void OnDeactivate() override;
};

class CameraBrain : public Behaviour {
public:
    CameraBrain(GameObject& object, Camera& camera) : Behaviour(object), camera_(camera) {}

    float blendSeconds = 1.0f;  // s of game time, eased in and out

    [[nodiscard]] VirtualCamera* Live() const { return live_; }
    [[nodiscard]] bool IsBlending() const { return blendElapsed_ < blendSeconds && fromValid_; }

    void OnLateFrame() override;

private:
    [[nodiscard]] VirtualCamera* FindLive() const;
    void Apply(const CameraView& view);

    Camera& camera_;  // borrowed: a component on the same object
    VirtualCamera* live_ = nullptr;
    CameraView from_{};
    bool fromValid_ = false;
    float blendElapsed_ = 0.0f;
};

}  // namespace ember::camera
