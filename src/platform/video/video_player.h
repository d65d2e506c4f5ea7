#pragma once
// Plays a clip of frames at its own frame rate in real time, drawn over the camera image with an
// opacity. Clips are procedural (the front end asks the video painter for frame N, see
// render/video_frame.h); headless runs count frames the same way.
#include <cstdint>

#include "platform/runtime/component.h"

namespace ember {

struct VideoClipDesc {
    std::int64_t frameCount = 120;
    float framesPerSecond = 30.0f;
    bool fails = false;  // a clip that cannot play reports itself as not playing from the start
};

class VideoPlayer : public Behaviour {
public:
    VideoPlayer(GameObject& object, VideoClipDesc clip = {}) : Behaviour(object), clip_(clip) {}

    void Play();
    [[nodiscard]] bool IsPlaying() const { return playing_; }
    [[nodiscard]] std::int64_t FrameCount() const { return clip_.frameCount; }
    [[nodiscard]] float FramesPerSecond() const { return clip_.framesPerSecond; }
    /// False for a clip that cannot play (a broken file, no frames): there is no picture to show.
    [[nodiscard]] bool CanPlay() const { return !clip_.fails && clip_.frameCount > 0; }
    /// The frame shown now, from 0; stays on the last frame once the clip has ended.
    [[nodiscard]] std::int64_t Frame() const { return frame_; }
    [[nodiscard]] bool HasEnded() const { return ended_; }
    float targetCameraAlpha = 1.0f;  // 0..1: how opaque the clip is over the camera image

    void OnStart() override { Play(); }
    void OnFrame() override;

private:
    VideoClipDesc clip_;
    double time_ = 0.0;
    std::int64_t frame_ = 0;
    bool playing_ = false;
    bool ended_ = false;
};

}  // namespace ember
