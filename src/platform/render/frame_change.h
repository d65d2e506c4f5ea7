#pragma once
// How a frame's picture differs from the one last drawn, for a window that may skip frames.

#include "platform/render/frame_draw.h"

namespace ember::render {

enum class FrameChange : unsigned char {
    None,       // the same picture: presenting it again shows nothing new
    PosesOnly,  // models in place, only their parts' poses move (units breathing on the spot)
    Other,      // anything else: the camera, a model's place or tint, particles, the UI
};

[[nodiscard]] FrameChange ChangeBetween(const FrameDraw& drawn, const FrameDraw& next);

}  // namespace ember::render
