#include "platform/render/frame_change.h"

#include <cstddef>

namespace ember::render {
namespace {

bool IsSameButPose(const MeshDraw& a, const MeshDraw& b) {
    return a.model == b.model && a.world == b.world && a.tint == b.tint && a.isTransparent == b.isTransparent &&
           a.castsBlobShadow == b.castsBlobShadow;
}

}  // namespace

FrameChange ChangeBetween(const FrameDraw& drawn, const FrameDraw& next) {
    if (drawn.camera != next.camera || drawn.light != next.light || drawn.particles != next.particles || drawn.ui != next.ui ||
        drawn.meshes.size() != next.meshes.size()) {
        return FrameChange::Other;
    }
    bool posesMoved = false;
    for (std::size_t i = 0; i < next.meshes.size(); ++i) {
        if (!IsSameButPose(drawn.meshes[i], next.meshes[i])) return FrameChange::Other;
        posesMoved |= drawn.meshes[i].pose != next.meshes[i].pose;
    }
    return posesMoved ? FrameChange::PosesOnly : FrameChange::None;
}

}  // namespace ember::render
