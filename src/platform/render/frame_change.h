#pragma once
// How a frame's picture differs from the one last drawn, for a window that may skip frames.

#include "platform/render/frame_draw.h"
#include "platform/render/model_library.h"
#include "platform/render/pose.h"

namespace ember::render {

enum class FrameChange : unsigned char {
    None,       // the same picture: presenting it again shows nothing new
    PosesOnly,  // models in place, only their parts' poses move (units breathing on the spot)
    Other,      // anything else: the camera, a model's place or tint, particles, the UI
};

/// `models` and `poses` tell a pose that moves nothing (a clip without motion for that model's
/// parts, as a board's platform in the idle state) from one that moves; without them every new
/// pose moves.
[[nodiscard]] FrameChange ChangeBetween(const FrameDraw& drawn, const FrameDraw& next, const ModelLibrary* models = nullptr,
                                        const PoseLibrary* poses = nullptr);

/// Whether the two poses put every part of the mesh's model in the same place.
[[nodiscard]] bool IsSamePose(const MeshDraw& drawn, const MeshDraw& next, const ModelLibrary* models, const PoseLibrary* poses);

}  // namespace ember::render
