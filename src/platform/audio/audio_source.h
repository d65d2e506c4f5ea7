#pragma once
// A sound as plain state: its clip, volume, loop flag and whether it plays. The front end plays
// it through the audio device; headless runs keep the state only.
#include <cstdint>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/runtime/component.h"

namespace ember {

class AudioSource : public Behaviour {
public:
    AudioSource(GameObject& object, std::string clip = {}, float clipLength = 1.0f)
        : Behaviour(object), clip_(std::move(clip)), clipLength_(clipLength) {}

    void Play() {
        playing_ = true;
        position_ = 0.0f;
        ++playCount_;
    }
    void Stop() { playing_ = false; }
    [[nodiscard]] bool IsPlaying() const { return playing_; }
    [[nodiscard]] const std::string& Clip() const { return clip_; }
    void SetClip(std::string clip, float clipLength) { clip_ = std::move(clip); clipLength_ = clipLength; }
    void SetClip(const AudioClip& clip) { SetClip(clip.name, clip.length); }
    [[nodiscard]] float Position() const { return position_; }  // s into the clip
    /// How many times Play was called: the front end starts the clip over when it grows.
    [[nodiscard]] std::uint32_t PlayCount() const { return playCount_; }

    float volume = 1.0f;  // 0..1
    bool loop = false;
    bool playOnActivate = false;

    void OnActivate() override {
        if (playOnActivate) Play();
    }
    void OnDeactivate() override { playing_ = false; }
    void OnFrame() override;

private:
    std::string clip_;
    float clipLength_;  // s
    float position_ = 0.0f;
    std::uint32_t playCount_ = 0;
    bool playing_ = false;
};

}  // namespace ember
