/*
 * Chooses which of four virtual cameras is live and eases the follow offset of one of them.
 * SetTargets works by priority, using CameraOf for the camera and CameraTargetName for the
 * matching rig state. SetCameraDistance turns a relative size into an offset and hands it to the
 * ChangeOffset routine, which runs on across frames. Changing the framing does not stop that
 * routine, so the offset keeps moving while another camera is live.
 */
#include "arena/camera_controller.h"

#include <algorithm>

#include "platform/anim/animation_controller.h"
#include "platform/camera/virtual_camera.h"
#include "platform/math/rotation.h"
#include "platform/runtime/runtime.h"

namespace ember::arena {

const char* CameraTargetName(CameraTarget target) {
    switch (target) {
        case CameraTarget::MergeGrid: return "MergeGrid";
        case CameraTarget::PlayerZone: return "PlayerZone";
        case CameraTarget::Battle: return "Battle";
        case CameraTarget::EntityMiddle: return "EntityMiddle";
    }
    return "";
}

camera::VirtualCamera* CameraController::CameraOf(CameraTarget target) const {
    switch (target) {
        case CameraTarget::MergeGrid: return mergeGridCamera;
        case CameraTarget::PlayerZone: return playerZoneCamera;
        case CameraTarget::Battle: return battleCamera;
        case CameraTarget::EntityMiddle: return entityMiddleCamera;
    }
    return nullptr;
}

void CameraController::SetTargets(CameraTarget target) {
    // All four are lowered first, so the camera that was live cannot tie with the new one.
    for (camera::VirtualCamera* camera : {playerZoneCamera, mergeGridCamera, battleCamera, entityMiddleCamera}) {
        if (camera != nullptr) camera->priority = kIdleCameraPriority;
    }
    camera::VirtualCamera* chosen = CameraOf(target);
    if (chosen == nullptr) return;
    if (cameraRigAnim != nullptr) cameraRigAnim->Play(CameraTargetName(target));
    chosen->priority = kLiveCameraPriority;
}

void CameraController::SetCameraDistance(float distance) {
    // Without this, an earlier ChangeOffset would keep pulling the same followOffset towards its
    // old goal.
    StopAllRoutines();
    const float t = std::clamp(distance, 0.0f, 1.0f);
    const glm::vec3 offset = playerZoneMinCameraOffset + (playerZoneMaxCameraOffset - playerZoneMinCameraOffset) * t;
    if (playerZoneCamera != nullptr) StartRoutine(ChangeOffset(*playerZoneCamera, offset));
}

Routine CameraController::ChangeOffset(camera::VirtualCamera& camera, glm::vec3 newOffset) {
    while (true) {
        const float step = changeOffsetSpeed * GetRuntime().GetClock().DeltaTime();
        camera.followOffset = math::MoveTowards(camera.followOffset, newOffset, step);
        // The exact comparison relies on MoveTowards returning newOffset itself once the rest is
        // within one step.
        if (camera.followOffset == newOffset) co_return;
        co_await EndOfFrame{};
    }
}

}  // namespace ember::arena
