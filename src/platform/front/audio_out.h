#pragma once
// Plays the audio sources through SDL2_mixer. The program hands over plain state every frame;
// source i plays on mixer channel i. The desc's clips are made on a worker thread at Open, so the
// first frames may be silent; long clips can be made when first named instead. No audio device means a silent game and one log line, never a failure.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/synth/clip_synth.h"

namespace ember::front {

struct AudioSourceState {
    std::string clip;         // a clip of the desc's; unknown names stay silent (logged once)
    bool isPlaying = false;
    float volume = 1.0f;      // 0..1
    bool loops = false;
    std::uint32_t playCount = 0;  // bump it to start a one-shot again while it still plays
};

struct AudioOutDesc {
    float fadeSeconds = 0.3f;  // volume changes, starts of loops and stops glide over this long
    int minChannels = 16;
    /// Makes the clips kept for the whole run (the short sounds); runs on a worker thread.
    std::function<std::vector<synth::Clip>()> makeClips;
    /// Makes a clip a source names that makeClips did not (the long music loops), on a worker
    /// thread, one at a time; its channel stays silent meanwhile. Such a clip is let go once no
    /// source names it, so only the tracks in use take memory. An empty clip is unknown.
    std::function<synth::Clip(std::string_view)> makeClip{};
};

class AudioOut {
public:
    static std::unique_ptr<AudioOut> Open(const AudioOutDesc& desc = {});
    ~AudioOut();
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;

    /// Brings the channels to `sources`; `deltaSeconds` advances the fades.
    void Apply(const std::vector<AudioSourceState>& sources, float deltaSeconds);
    [[nodiscard]] bool IsSilent() const { return isSilent_; }
    /// Clips started on a channel so far (a loop counts once), for tests and the log.
    [[nodiscard]] std::uint64_t StartCount() const { return startCount_; }
    /// Clips made on demand and held now.
    [[nodiscard]] std::size_t HeldOnDemandCount() const;

private:
    struct Impl;
    AudioOut(const AudioOutDesc& desc, bool isSilent);
    std::unique_ptr<Impl> impl_;
    bool isSilent_;
    std::uint64_t startCount_ = 0;
};

}  // namespace ember::front
