#include "platform/audio/audio_source.h"

#include <cmath>

#include "platform/runtime/runtime.h"

namespace ember {

void AudioSource::OnFrame() {
    if (!playing_) return;
    // Sound keeps real time: a paused game still plays its music (ducked by the front end).
    position_ += GetRuntime().GetClock().UnscaledDeltaTime();
    if (position_ < clipLength_) return;
    if (loop && clipLength_ > 0.0f) {
        position_ = std::fmod(position_, clipLength_);
    } else {
        playing_ = false;
    }
}

}  // namespace ember
