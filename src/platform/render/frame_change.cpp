/*
 * Sorts the difference between the frame last drawn and the next into the FrameChange that
 * DrawPacer::ShouldDraw takes, working out pose matrices only where two pose values differ.
 */
#include "platform/render/frame_change.h"

#include <cstddef>
#include <vector>

#include "platform/render/pose.h"

namespace ember::render {
namespace {

// A MeshDraw field left out here could change without the frame being redrawn.
bool IsSameButPose(const MeshDraw& a, const MeshDraw& b) {
    return a.model == b.model && a.world == b.world && a.tint == b.tint && a.isTransparent == b.isTransparent &&
           a.castsBlobShadow == b.castsBlobShadow;
}

}  // namespace

bool IsSamePose(const MeshDraw& drawn, const MeshDraw& next, const ModelLibrary* models, const PoseLibrary* poses) {
    if (drawn.pose == next.pose) return true;
    // One model serves both poses because ChangeBetween has already matched them; if it can't be
    // found, unequal poses count as movement.
    const Model* model = models != nullptr ? models->Get(next.model) : nullptr;
    if (model == nullptr || poses == nullptr) return false;
    thread_local std::vector<glm::mat4> before, after;
    PoseModel(*poses, *model, drawn.pose, before);
    PoseModel(*poses, *model, next.pose, after);
    return before == after;
}

FrameChange ChangeBetween(const FrameDraw& drawn, const FrameDraw& next, const ModelLibrary* models, const PoseLibrary* poses) {
    // Equal mesh counts keep the indexing below in range.
    if (drawn.camera != next.camera || drawn.light != next.light || drawn.particles != next.particles || drawn.ui != next.ui ||
        drawn.meshes.size() != next.meshes.size()) {
        return FrameChange::Other;
    }
    bool posesMoved = false;
    for (std::size_t i = 0; i < next.meshes.size(); ++i) {
        if (!IsSameButPose(drawn.meshes[i], next.meshes[i])) return FrameChange::Other;
        // Once one pose has moved, later pose checks are skipped, but the loop runs on since a
        // later mesh may still give Other.
        posesMoved = posesMoved || !IsSamePose(drawn.meshes[i], next.meshes[i], models, poses);
    }
    return posesMoved ? FrameChange::PosesOnly : FrameChange::None;
}

}  // namespace ember::render
