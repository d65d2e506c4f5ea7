#include "platform/front/audio_out.h"

#include <algorithm>
#include <future>
#include <optional>
#include <set>
#include <unordered_map>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/log/log.h"
#include "platform/synth/clip_synth.h"

namespace ember::front {
namespace {

constexpr int kChunkSamples = 1024;  // per channel; about 23 ms of latency at 44.1 kHz

struct Bank {
    std::vector<synth::Clip> clips;  // owns the sample memory the chunks point into
    std::unordered_map<std::string, Mix_Chunk*> chunks;
};

bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(synth::kSampleRate, AUDIO_S16SYS, synth::kChannels, kChunkSamples) == 0) return true;
    const std::string reason = SDL_GetError();
    // Without a device, mix into SDL's dummy driver: the game runs the same, silently.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(synth::kSampleRate, AUDIO_S16SYS, synth::kChannels, kChunkSamples) == 0) {
        log::Linef("no audio device ({}): the game runs silent", reason);
        return true;
    }
    log::Linef("no audio device ({}): the game runs silent", reason);
    return false;
}

}  // namespace

struct AudioOut::Impl {
    struct Channel {
        std::string clip;
        std::uint32_t playCount = 0;
        float level = 0.0f;  // current, fading toward the source's volume
        bool isActive = false;
        bool isStarted = false;  // this clip and play count have been started (and may have ended since)
    };
    AudioOutDesc desc;
    std::future<Bank> pending;
    std::optional<Bank> bank;
    std::vector<Channel> channels;
    std::set<std::string> reportedMissing;
};

std::unique_ptr<AudioOut> AudioOut::Open(const AudioOutDesc& desc) {
    const bool hasDevice = OpenDevice();
    auto out = std::unique_ptr<AudioOut>(new AudioOut(desc, !hasDevice));
    if (hasDevice) {
        out->impl_->pending = std::async(std::launch::async, [makeClips = desc.makeClips] {
            Bank bank;
            if (makeClips) bank.clips = makeClips();
            return bank;
        });
    }
    return out;
}

AudioOut::AudioOut(const AudioOutDesc& desc, bool isSilent) : impl_(std::make_unique<Impl>()), isSilent_(isSilent) { impl_->desc = desc; }

AudioOut::~AudioOut() {
    if (impl_->pending.valid()) impl_->pending.wait();
    if (!isSilent_) {
        Mix_HaltChannel(-1);
        if (impl_->bank) {
            for (auto& [name, chunk] : impl_->bank->chunks) Mix_FreeChunk(chunk);
        }
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioOut::Apply(const std::vector<AudioSourceState>& sources, float deltaSeconds) {
    if (isSilent_) return;
    Impl& impl = *impl_;
    if (!impl.bank) {
        if (impl.pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        impl.bank = impl.pending.get();
        for (synth::Clip& clip : impl.bank->clips) {
            auto* bytes = reinterpret_cast<Uint8*>(clip.samples.data());
            impl.bank->chunks[clip.name] = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(clip.samples.size() * sizeof(std::int16_t)));
        }
    }
    const int needed = std::max(impl.desc.minChannels, static_cast<int>(sources.size()));
    if (static_cast<int>(impl.channels.size()) < needed) {
        Mix_AllocateChannels(needed);
        impl.channels.resize(static_cast<std::size_t>(needed));
    }
    const float step = impl.desc.fadeSeconds > 0.0f ? std::max(deltaSeconds, 0.0f) / impl.desc.fadeSeconds : 1.0f;
    for (std::size_t i = 0; i < impl.channels.size(); ++i) {
        Impl::Channel& channel = impl.channels[i];
        const AudioSourceState* source = i < sources.size() ? &sources[i] : nullptr;
        const bool wantsPlay = source != nullptr && source->isPlaying;
        const int index = static_cast<int>(i);
        if (!wantsPlay) channel.isStarted = false;
        // Once per play: a one-shot that the mixer has finished while its source still reads as
        // playing (its clip is shorter than the source thinks) must not start over.
        if (wantsPlay && (!channel.isStarted || channel.clip != source->clip || channel.playCount != source->playCount)) {
            const auto found = impl.bank->chunks.find(source->clip);
            if (found == impl.bank->chunks.end()) {
                if (impl.reportedMissing.insert(source->clip).second) log::Linef("No audio clip: {}", source->clip);
            } else {
                // A loop fades in; a one-shot starts at full volume so its attack is heard.
                channel.level = source->loops ? 0.0f : std::clamp(source->volume, 0.0f, 1.0f);
                Mix_Volume(index, static_cast<int>(channel.level * MIX_MAX_VOLUME));
                Mix_PlayChannel(index, found->second, source->loops ? -1 : 0);
                channel.isActive = true;
                ++startCount_;
            }
            channel.isStarted = true;
            channel.clip = source->clip;
            channel.playCount = source->playCount;
        }
        if (!channel.isActive) continue;
        const float target = wantsPlay ? std::clamp(source->volume, 0.0f, 1.0f) : 0.0f;
        channel.level = target > channel.level ? std::min(target, channel.level + step) : std::max(target, channel.level - step);
        Mix_Volume(index, static_cast<int>(channel.level * MIX_MAX_VOLUME));
        if ((!wantsPlay && channel.level <= 0.0f) || Mix_Playing(index) == 0) {
            Mix_HaltChannel(index);
            channel.isActive = false;
        }
    }
}

}  // namespace ember::front
