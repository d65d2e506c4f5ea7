#pragma once
// What a VideoPlayer's surface shows. Clips are painted, not decoded: the program sets one painter
// (held by the render assets) that turns frame N into UI quads and texts, so a clip plays at the player's pace and a held frame
// stays put. Without a painter a surface stays empty.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/frame_draw.h"

namespace ember::render {

struct VideoFrame {
    std::int64_t frame = 0;            // the video player's frame, from 0
    float framesPerSecond = 30.0f;     // > 0
    glm::vec2 min{0.0f};               // the clip's rectangle on screen, pixels, origin bottom-left
    glm::vec2 size{720.0f, 1280.0f};   // pixels
    float alpha = 1.0f;                // 0..1, multiplies everything (the clip's camera opacity)
};

/// Appends the frame's quads and texts, back to front.
using VideoPainter = void (*)(const VideoFrame& frame, std::vector<UiItem>& out);

/// Appends what `painter` draws for `frame`; nothing without a painter.
void AddVideoFrame(VideoPainter painter, const VideoFrame& frame, std::vector<UiItem>& out);

}  // namespace ember::render
