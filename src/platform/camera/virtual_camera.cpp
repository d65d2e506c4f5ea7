/*
 * Virtual cameras enlist in a list shared through the runtime while active; each late frame the
 * brain picks one, asks for its pose and writes that to the real camera. When the pick changes,
 * the real camera's view is frozen as the start of a blend, whose end keeps tracking the new
 * camera's pose.
 */
#include "platform/camera/virtual_camera.h"

#include <vector>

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
    // Needs the final position, as the look direction is measured from it, follow offset included.
    view.rotation = lookAt != nullptr ? math::LookRotation(lookAt->Position() - view.position) : own.Rotation();
    view.fieldOfViewDegrees = fieldOfViewDegrees;
    return view;
}

void VirtualCamera::OnActivate() { GetRuntime().Cameras().virtualCameras.push_back(this); }

void VirtualCamera::OnDeactivate() { std::erase(GetRuntime().Cameras().virtualCameras, this); }

VirtualCamera* CameraBrain::FindLive() const {
    const Scene& scene = GetRuntime().ActiveScene();
    VirtualCamera* best = nullptr;
    for (VirtualCamera* candidate : GetRuntime().Cameras().virtualCameras) {
        if (&candidate->Object().GetScene() != &scene || !candidate->IsActiveAndEnabled()) continue;
        // Among equal priorities the one made first wins, so the choice is stable frame to frame.
        const bool isFirstOfItsPriority = best != nullptr && candidate->priority == best->priority &&
                                          candidate->Object().SceneOrder() < best->Object().SceneOrder();
        if (best == nullptr || candidate->priority > best->priority || isFirstOfItsPriority) best = candidate;
    }
    return best;
}

void CameraBrain::OnLateFrame() {
    VirtualCamera* live = FindLive();
    if (live == nullptr) return;
    if (live != live_) {
        // Read before Apply moves the camera, so a change in mid-blend continues from the view
        // last applied.
        from_ = camera_.View();
        fromValid_ = live_ != nullptr;  // the very first live camera is a cut
        live_ = live;
        blendElapsed_ = 0.0f;
    }
    blendElapsed_ += GetRuntime().GetClock().DeltaTime();
    CameraView target = live->Pose();
    // With blendSeconds at 0 this never holds, so the change is a cut.
    if (fromValid_ && blendElapsed_ < blendSeconds) {
        target = Blend(from_, target, BlendWeight(blendElapsed_, blendSeconds));
    }
    Apply(target);
}

void CameraBrain::Apply(const CameraView& view) {
    camera_.GetTransform().SetPositionAndRotation(view.position, view.rotation);
    // Pose leaves the clip planes at their defaults, so they are not copied and the camera keeps
    // its own.
    camera_.fieldOfViewDegrees = view.fieldOfViewDegrees;
}

}  // namespace ember::camera
