#pragma once
// The game's AudioSources as the mixer's channels. A source keeps its channel for as long as it
// is active, so a sound starting elsewhere never moves the music to another channel (which would
// restart it); a source that goes away leaves its channel fading out and free for the next one,
// which takes the channel free the longest so that a fade is not cut short. A one-shot played
// again while it still sounds starts over.
#include <cstdint>
#include <vector>

#include "platform/front/audio_out.h"

namespace ember {
class AudioSource;
class Runtime;
}  // namespace ember

namespace ember::front {

class AudioSourceChannels {
public:
    /// The channel states for AudioOut::Apply from every active, enabled source of the running and
    /// the kept scene, each volume times `volumeScale` (the background duck).
    const std::vector<AudioSourceState>& Gather(Runtime& runtime, float volumeScale = 1.0f);

private:
    struct Slot {
        const AudioSource* source = nullptr;  // borrowed; null while the channel is free
        std::uint32_t playCountBase = 0;  // added to the source's own count, unique to this holder
        std::uint64_t freeSince = 0;  // the gather that freed it: the longest free is taken first
    };
    void Assign(const AudioSource& source, std::vector<bool>& seen);
    void Update(std::size_t index, const AudioSource& source, float volumeScale);

    std::vector<Slot> slots_;
    std::vector<AudioSourceState> states_;  // by channel, as AudioOut takes them
    std::vector<const AudioSource*> found_;  // scratch, kept for its capacity
    std::uint64_t gathers_ = 0;
};

}  // namespace ember::front
