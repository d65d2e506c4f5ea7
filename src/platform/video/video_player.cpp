/*
 * Turns accumulated unscaled time into a frame number; Play rewinds it and OnFrame ends it.
 */
#include "platform/video/video_player.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/runtime.h"

namespace ember {

void VideoPlayer::Play() {
    if (clip_.fails || clip_.frameCount <= 0) {
        playing_ = false;
        ended_ = true;
        return;
    }
    playing_ = true;
    ended_ = false;
    time_ = 0.0;
    frame_ = 0;
}

void VideoPlayer::OnFrame() {
    if (!playing_) return;
    time_ += GetRuntime().GetClock().UnscaledDeltaTime();
    const auto reached = static_cast<std::int64_t>(std::floor(time_ * clip_.framesPerSecond));
    // With 120 frames at 30 per second, 4.0 s reaches 120: the frame holds at 119 and the clip
    // ends.
    frame_ = std::min(reached, clip_.frameCount - 1);
    if (reached >= clip_.frameCount) {
        playing_ = false;
        ended_ = true;
    }
}

}  // namespace ember
