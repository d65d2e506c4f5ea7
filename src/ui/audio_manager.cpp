#include "ui/audio_manager.h"

#include "core/level_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/runtime.h"

namespace ember::ui {
namespace {

constexpr float kMusicStartDelay = 0.01f;  // s: the level controller has shown its level by then
constexpr float kAmbienceChancePercent = 1.0f;  // per physics step while no ambience sounds

}  // namespace

void AudioManager::OnStart() {
    UpdateSettings();
    CallLater(kMusicStartDelay, [this] { UpdateMusic(); });
    StartRoutine(PlayAmbience());
}

void AudioManager::UpdateSettings() {
    const float volume = GetRuntime().GetServices().preferences.GetInt("sound", 0) == 1 ? 1.0f : 0.0f;
    for (AudioSource* source : {musicSource, ambienceSource, soundSource}) source->volume = volume;
}

void AudioManager::UpdateMusic() { ChangeMusic(core::LevelController::Instante->CurrentLevelData().locationMusic); }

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

}  // namespace ember::ui
