#include "core/audio_manager.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/pointer_router.h"

namespace ember::core {
namespace {

constexpr float kMusicStartDelay = 0.01f;  // s: the level controller has shown its level by then
constexpr float kAmbienceChancePercent = 1.0f;  // per physics step while no ambience sounds

}  // namespace

void AudioManager::OnStart() {
    UpdateSettings();
    GetRuntime().GetServices().pointer.SetClickListener([this](ui::Selectable&) { PlaySound(sounds::kClick); });
    CallLater(kMusicStartDelay, [this] { UpdateMusic(); });
    StartRoutine(PlayAmbience());
}

void AudioManager::OnDestroy() { GetRuntime().GetServices().pointer.SetClickListener({}); }

void AudioManager::UpdateSettings() {
    const float volume = GetRuntime().GetServices().preferences.GetInt("sound", 0) == 1 ? 1.0f : 0.0f;
    for (AudioSource* source : {musicSource, ambienceSource, soundSource}) source->volume = volume;
    for (AudioSource* voice : effectVoices) voice->volume = volume;
}

void AudioManager::Play(std::string_view name) {
    if (Instante != nullptr) Instante->PlaySound(name);
}

void AudioManager::PlaySound(std::string_view name) {
    const auto clip = std::find_if(effectSounds.begin(), effectSounds.end(), [&](const AudioClip& c) { return c.name == name; });
    if (clip == effectSounds.end() || effectVoices.empty()) return;
    voiceUses_.resize(effectVoices.size());
    const double now = GetRuntime().GetClock().UnscaledTime();
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < effectVoices.size(); ++i) {
        const VoiceUse& use = voiceUses_[i];
        if (use.clip == clip->name && effectVoices[i]->IsPlaying() && now - use.startedAt < kSoundRepeatSeconds) return;
        const bool isFree = !effectVoices[i]->IsPlaying();
        const bool isChosenFree = !effectVoices[chosen]->IsPlaying();
        if ((isFree && !isChosenFree) || (isFree == isChosenFree && use.startedAt < voiceUses_[chosen].startedAt)) chosen = i;
    }
    effectVoices[chosen]->SetClip(*clip);
    effectVoices[chosen]->Play();
    voiceUses_[chosen] = {clip->name, now};
}

void AudioManager::UpdateMusic() {
    const AudioClip* music = locationMusic ? locationMusic() : nullptr;
    if (music != nullptr) ChangeMusic(*music);
}

void AudioManager::ChangeMusic(const AudioClip& music) {
    // A change still fading would otherwise start its own clip after this one is refused or done:
    // the music would not be the current level's.
    if (isChangingMusic_) {
        StopRoutine(musicChange_);
        isChangingMusic_ = false;
        UpdateSettings();
    }
    if (musicSource->Clip() == music.name) return;
    isChangingMusic_ = true;  // before the start: a fade from silence ends within it
    musicChange_ = StartRoutine(FadeToMusic(music));
}

Routine AudioManager::FadeToMusic(AudioClip music) {
    while (true) {
        musicSource->volume -= kPhysicsStep;
        if (musicSource->volume <= 0.0f) break;
        co_await NextPhysicsStep{};
    }
    musicSource->SetClip(music);
    musicSource->Play();
    // The new clip takes the sound setting, not full volume: with sound off it stays silent.
    UpdateSettings();
    isChangingMusic_ = false;
}

Routine AudioManager::PlayAmbience() {
    while (true) {
        if (!ambienceSource->IsPlaying() && !ambienceSounds.empty() &&
            GetRuntime().GetRandom().Range(0.0f, 100.0f) < kAmbienceChancePercent) {
            const int count = static_cast<int>(ambienceSounds.size());
            ambienceSource->SetClip(ambienceSounds[static_cast<std::size_t>(GetRuntime().GetRandom().Range(0, count))]);
            ambienceSource->Play();
        }
        co_await NextPhysicsStep{};
    }
}

}  // namespace ember::core
