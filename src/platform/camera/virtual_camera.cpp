#include "platform/camera/virtual_camera.h"

#include "platform/camera/camera.h"
#include "platform/camera/camera_blend.h"
#include "platform/math/rotation.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"

namespace ember::camera {

CameraView VirtualCamera::Pose() const {
    CameraView view;
    const Transform& own = GetTransform();
    view.position = follow != nullptr ? follow->Position() + followOffset : own.Position();
    view.rotation = lookAt != nullptr ? math::LookRotation(lookAt->Position() - view.position) : own.Rotation();
    view.fieldOfViewDegrees = fieldOfViewDegrees;
    return view;
}

VirtualCamera* CameraBrain::FindLive() const {
    VirtualCamera* best = nullptr;
    // Among equal priorities the one made first wins, so the choice is stable frame to frame.
    auto consider = [&](Scene& scene) {
        scene.ForEachObject([&](GameObject& object) {
            if (!object.ActiveInHierarchy()) return;  // cheap, and most objects are off
            auto* candidate = object.GetComponent<VirtualCamera>();
            if (candidate == nullptr || !candidate->IsActiveAndEnabled()) return;
            if (best == nullptr || candidate->priority > best->priority) best = candidate;
        });
    };
    consider(GetRuntime().ActiveScene());
    return best;
}

void CameraBrain::OnLateFrame() {
    VirtualCamera* live = FindLive();
    if (live == nullptr) return;
    if (live != live_) {
        from_ = camera_.View();
        fromValid_ = live_ != nullptr;  // the very first live camera is a cut
        live_ = live;
        blendElapsed_ = 0.0f;
    }
    blendElapsed_ += GetRuntime().GetClock().DeltaTime();
    CameraView target = live->Pose();
    if (fromValid_ && blendElapsed_ < blendSeconds) {
        target = Blend(from_, target, BlendWeight(blendElapsed_, blendSeconds));
    }
    Apply(target);
}

void CameraBrain::Apply(const CameraView& view) {
    camera_.GetTransform().SetPositionAndRotation(view.position, view.rotation);
    camera_.fieldOfViewDegrees = view.fieldOfViewDegrees;
}

}  // namespace ember::camera
