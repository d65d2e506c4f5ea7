/*
 * Forwards a frame to its painter; a null painter leaves `out` unchanged.
 */
#include "platform/render/video_frame.h"

namespace ember::render {

void AddVideoFrame(VideoPainter painter, const VideoFrame& frame, std::vector<UiItem>& out) {
    if (painter != nullptr) painter(frame, out);
}

}  // namespace ember::render
