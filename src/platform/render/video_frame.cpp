/*
 * Holds the one painter in an atomic pointer, loaded once per call so the null test and the call
 * use the same value.
 */
#include "platform/render/video_frame.h"

#include <atomic>

namespace ember::render {
namespace {

std::atomic<VideoPainter> painter{nullptr};

}  // namespace

void SetVideoPainter(VideoPainter newPainter) { painter.store(newPainter); }

void AddVideoFrame(const VideoFrame& frame, std::vector<UiItem>& out) {
    if (const VideoPainter paint = painter.load()) paint(frame, out);
}

}  // namespace ember::render
