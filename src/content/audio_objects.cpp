#include "content/audio_objects.h"

#include <fmt/format.h>

#include "content/art/game_music.h"
#include "content/art/game_sounds.h"
#include "platform/audio/audio_source.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "core/audio_manager.h"

namespace ember::content {
namespace {

constexpr int kEffectVoices = 4;  // effects sounding at once; a fifth takes over the oldest

}  // namespace

void BuildAudioManager(Scene& scene) {
    GameObject& holder = scene.CreateObject("AudioManager");
    AudioSource& music = scene.CreateObject("Music", &holder).AddComponent<AudioSource>();
    music.loop = true;
    AudioSource& ambience = scene.CreateObject("Ambience", &holder).AddComponent<AudioSource>();
    AudioSource& sound = scene.CreateObject("Sound", &holder).AddComponent<AudioSource>();
    auto& manager = holder.AddComponent<core::AudioManager>();
    manager.musicSource = &music;
    manager.ambienceSource = &ambience;
    manager.soundSource = &sound;
    for (const std::string& name : art::AmbienceSoundNames()) manager.ambienceSounds.push_back(art::GameSoundClip(name));
    // Effects can overlap (a coin while a hit still rings): a few voices, the sound source first.
    manager.effectVoices.push_back(&sound);
    for (int voice = 2; voice <= kEffectVoices; ++voice) {
        manager.effectVoices.push_back(&scene.CreateObject(fmt::format("Sound{}", voice), &holder).AddComponent<AudioSource>());
    }
    for (const std::string& name : art::EffectSoundNames()) manager.effectSounds.push_back(art::GameSoundClip(name));
}

}  // namespace ember::content
