#include "platform/render/draw_pacer.h"

#include <algorithm>

#include "platform/render/frame_change.h"

namespace ember::render {

bool DrawPacer::ShouldDraw(FrameChange change) {
    // Saturating: a lobby left alone for days must not wrap round to "just touched".
    framesSinceWake_ = std::min(framesSinceWake_ + 1, desc_.awakeFrames + 1);
    framesSinceDraw_ = std::min(framesSinceDraw_ + 1, desc_.idleDrawEvery);
    bool draw = false;
    switch (change) {
        case FrameChange::None: draw = mustDraw_; break;
        case FrameChange::Other: draw = true; break;
        case FrameChange::PosesOnly: draw = mustDraw_ || !IsIdle() || framesSinceDraw_ >= desc_.idleDrawEvery; break;
    }
    if (draw) {
        framesSinceDraw_ = 0;
        mustDraw_ = false;
    }
    return draw;
}

}  // namespace ember::render
