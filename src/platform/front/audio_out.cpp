#include "platform/front/audio_out.h"

#include <algorithm>
#include <future>
#include <optional>
#include <set>
#include <unordered_map>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/log/log.h"
#include "platform/runtime/background_launch.h"
#include "platform/synth/clip_synth.h"

namespace ember::front {
namespace {

constexpr int kChunkSamples = 1024;  // per channel; about 23 ms of latency at 44.1 kHz

struct Bank {
    std::vector<synth::Clip> clips;  // owns the sample memory the chunks point into
    std::unordered_map<std::string, Mix_Chunk*> chunks;
};

// Without a device the game runs silent: nothing is mixed, and no clip is made, since the music
// alone would hold megabytes that nobody hears.
bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(synth::kSampleRate, AUDIO_S16SYS, synth::kChannels, kChunkSamples) == 0) return true;
    log::Linef("no audio device ({}): the game runs silent", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
    std::unordered_map<std::string, synth::Clip> onDemand;  // owns the sample memory of the chunks made on demand
    std::future<synth::Clip> making;

    /// Whether `name` can be played now; otherwise its making is asked for (once at a time).
    bool IsReady(const std::string& name);
    void TakeMadeClip();
    void LetGoUnnamed(const std::vector<AudioSourceState>& sources);
};

bool AudioOut::Impl::IsReady(const std::string& name) {
    if (bank->chunks.contains(name) || !desc.makeClip || reportedMissing.contains(name)) return true;
    if (!making.valid()) making = std::async(kBackgroundLaunch, [makeClip = desc.makeClip, name] { return makeClip(name); });
    return false;
}

void AudioOut::Impl::TakeMadeClip() {
    // Still being made on its thread: asked again next frame. Deferred work runs here.
    if (!making.valid() || making.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return;
    synth::Clip clip = making.get();
    if (clip.samples.empty()) {
        if (reportedMissing.insert(clip.name).second) log::Linef("No audio clip: {}", clip.name);
        return;
    }
    auto* bytes = reinterpret_cast<Uint8*>(clip.samples.data());  // the heap block stays put when the clip moves
    const auto size = static_cast<Uint32>(clip.samples.size() * sizeof(std::int16_t));
    const std::string name = clip.name;
    onDemand[name] = std::move(clip);
    bank->chunks[name] = Mix_QuickLoad_RAW(bytes, size);
}

void AudioOut::Impl::LetGoUnnamed(const std::vector<AudioSourceState>& sources) {
    for (auto held = onDemand.begin(); held != onDemand.end();) {
        const bool isNamed = std::any_of(sources.begin(), sources.end(), [&](const AudioSourceState& s) { return s.clip == held->first; });
        const bool isSounding = std::any_of(channels.begin(), channels.end(), [&](const Channel& c) { return c.isActive && c.clip == held->first; });
        if (isNamed || isSounding) {
            ++held;
            continue;
        }
        Mix_FreeChunk(bank->chunks.at(held->first));
        bank->chunks.erase(held->first);
        held = onDemand.erase(held);
    }
}

std::size_t AudioOut::HeldOnDemandCount() const { return impl_->onDemand.size(); }

std::unique_ptr<AudioOut> AudioOut::Open(const AudioOutDesc& desc) {
    const bool hasDevice = OpenDevice();
    auto out = std::unique_ptr<AudioOut>(new AudioOut(desc, !hasDevice));
    if (hasDevice) {
        out->impl_->pending = std::async(kBackgroundLaunch, [makeClips = desc.makeClips] {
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
    if (impl_->making.valid()) impl_->making.wait();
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
        // Still being made on its thread: sound starts a frame later. Deferred work runs here.
        if (impl.pending.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return;
        impl.bank = impl.pending.get();
        for (synth::Clip& clip : impl.bank->clips) {
            auto* bytes = reinterpret_cast<Uint8*>(clip.samples.data());
            impl.bank->chunks[clip.name] = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(clip.samples.size() * sizeof(std::int16_t)));
        }
    }
    impl.TakeMadeClip();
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
            if (!impl.IsReady(source->clip)) {
                // A new clip cuts the old one off when it starts; waiting for it, the old one must not play on.
                if (channel.isActive) Mix_HaltChannel(index);
                channel.isActive = false;
                continue;
            }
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
    impl.LetGoUnnamed(sources);
}

}  // namespace ember::front
