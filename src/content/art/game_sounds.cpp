#include "content/art/game_sounds.h"

#include <algorithm>

#include "content/art/game_music.h"

namespace ember::art {

using synth::Buffer;
using synth::Clip;
using synth::Note;
using synth::Pluck;
using synth::Sweep;

namespace {

const std::vector<std::string> kOneShots = {"hit", "hit_heavy", "coin", "merge", "click", "whoosh", "win", "lose"};

float OneShotSeconds(std::string_view name) { return name == "win" || name == "lose" ? 1.6f : 0.4f; }

}  // namespace

const std::vector<std::string>& GameSoundNames() {
    static const std::vector<std::string> kNames = [] {
        std::vector<std::string> names = MusicTrackNames();
        names.insert(names.end(), AmbienceSoundNames().begin(), AmbienceSoundNames().end());
        names.insert(names.end(), kOneShots.begin(), kOneShots.end());
        return names;
    }();
    return kNames;
}

AudioClip GameSoundClip(std::string_view name) {
    if (std::find(kOneShots.begin(), kOneShots.end(), name) == kOneShots.end()) return MusicOrAmbienceClip(name);
    const auto frames = static_cast<std::size_t>(OneShotSeconds(name) * synth::kSampleRate);
    return {std::string(name), static_cast<float>(frames) / synth::kSampleRate};
}

Clip SynthesizeGameSound(std::string_view name) {
    if (std::find(kOneShots.begin(), kOneShots.end(), name) == kOneShots.end()) return SynthesizeMusicOrAmbience(name);
    const std::vector<int> major = {0, 2, 4, 5, 7, 9, 11};
    Buffer b(OneShotSeconds(name));
    if (name == "hit") Sweep(b, 0.0f, 0.12f, 420.0f, 90.0f, 1.0f, 0.5f);
    else if (name == "hit_heavy") Sweep(b, 0.0f, 0.25f, 220.0f, 45.0f, 1.0f, 0.6f);
    else if (name == "coin") { Pluck(b, 0.0f, 0.1f, Note(15), 0.8f); Pluck(b, 0.07f, 0.25f, Note(20), 0.8f); }
    else if (name == "merge") Sweep(b, 0.0f, 0.3f, 300.0f, 900.0f, 1.0f, 0.05f);
    else if (name == "click") Sweep(b, 0.0f, 0.04f, 1400.0f, 900.0f, 1.0f, 0.1f);
    else if (name == "whoosh") Sweep(b, 0.0f, 0.35f, 200.0f, 600.0f, 0.7f, 0.85f);
    else if (name == "win") { for (int i = 0; i < 4; ++i) Pluck(b, 0.15f * static_cast<float>(i), 1.0f, Note(3 + major[static_cast<std::size_t>(i * 2 % 7)] + (i == 3 ? 12 : 0)), 0.7f); }
    else { for (int i = 0; i < 3; ++i) Pluck(b, 0.25f * static_cast<float>(i), 1.0f, Note(3 - 2 * i), 0.7f); }
    return synth::ToClip(std::string(name), b, false);
}

std::vector<Clip> SynthesizeShortSounds() {
    std::vector<Clip> clips;
    for (const std::string& name : GameSoundNames()) {
        if (!name.starts_with("music_")) clips.push_back(SynthesizeGameSound(name));
    }
    return clips;
}

}  // namespace ember::art
