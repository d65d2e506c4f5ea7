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

// The effects, each soft at its edges and short, so that one heard hundreds of times in an hour
// does not wear: the frequent ones (clicks, coins, hits) quieter and plainer than the rare ones
// (a merge, the wheel, the result). Notes sit in one key (C major around A4 + 3) so that effects
// overlapping each other or the music never clash harshly.
struct OneShot {
    const char* name;
    float seconds;
    float peak;  // of full scale
    void (*paint)(Buffer&);
};

constexpr int kKey = 3;  // semitones from A4: C5
const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
int Degree(int step) { return kKey + kMajor[static_cast<std::size_t>(step % 7)] + 12 * (step / 7); }

const OneShot kOneShotSounds[] = {
    // A button: a short, soft wooden tick.
    {"click", 0.12f, 0.62f, [](Buffer& b) { Pluck(b, 0.0f, 0.07f, Note(Degree(11)), 0.6f); Sweep(b, 0.0f, 0.02f, 1500.0f, 900.0f, 0.2f, 0.3f); }},
    // A purchase: two rising notes, a little brighter than a click.
    {"buy", 0.4f, 0.7f, [](Buffer& b) { Pluck(b, 0.0f, 0.18f, Note(Degree(4)), 0.7f, -0.2f); Pluck(b, 0.07f, 0.28f, Note(Degree(7)), 0.7f, 0.2f); }},
    // A coin reaching the balance: a tiny bright ping; showers play many in a row.
    {"coin", 0.3f, 0.62f, [](Buffer& b) { Pluck(b, 0.0f, 0.08f, Note(Degree(14)), 0.6f); Pluck(b, 0.05f, 0.22f, Note(Degree(16)), 0.55f); }},
    // Two units become one: a rising sparkle over a soft swell.
    {"merge", 0.7f, 0.8f, [](Buffer& b) {
         for (int i = 0; i < 4; ++i) Pluck(b, 0.06f * static_cast<float>(i), 0.4f, Note(Degree(7 + 2 * i)), 0.55f, 0.3f * static_cast<float>(i - 1) / 2.0f);
         Sweep(b, 0.0f, 0.25f, 300.0f, 900.0f, 0.35f, 0.05f);
     }},
    // A unit set down on a cell: a soft low thud.
    {"drop", 0.25f, 0.62f, [](Buffer& b) { Sweep(b, 0.0f, 0.12f, 200.0f, 80.0f, 1.0f, 0.15f); }},
    // A hit in a fight: a short muffled knock, heard often.
    {"hit", 0.18f, 0.62f, [](Buffer& b) { Sweep(b, 0.0f, 0.08f, 320.0f, 120.0f, 1.0f, 0.3f); }},
    // A unit falls: a deeper knock with a low note under it.
    {"hit_heavy", 0.4f, 0.7f, [](Buffer& b) { Sweep(b, 0.0f, 0.2f, 220.0f, 55.0f, 1.0f, 0.4f); Pluck(b, 0.0f, 0.3f, Note(Degree(0) - 24), 0.5f); }},
    // Two armies meet: an airy swoosh.
    {"whoosh", 0.4f, 0.66f, [](Buffer& b) { Sweep(b, 0.0f, 0.35f, 200.0f, 600.0f, 0.7f, 0.85f); }},
    // The wheel's pointer stops: a chord struck once.
    {"wheel", 0.6f, 0.75f, [](Buffer& b) {
         for (int step : {0, 2, 4}) Pluck(b, 0.0f, 0.5f, Note(Degree(7 + step)), 0.5f, 0.15f * static_cast<float>(step - 2));
     }},
    // The battle is won: a major arpeggio climbing to the octave.
    {"win", 1.6f, 0.8f, [](Buffer& b) {
         for (int i = 0; i < 4; ++i) Pluck(b, 0.15f * static_cast<float>(i), 1.0f, Note(Degree(2 * i + (i == 3 ? 1 : 0))), 0.7f);
     }},
    // The battle is lost: three notes falling, gentle rather than harsh.
    {"lose", 1.6f, 0.75f, [](Buffer& b) {
         for (int i = 0; i < 3; ++i) Pluck(b, 0.25f * static_cast<float>(i), 1.0f, Note(kKey - 2 * i), 0.7f);
     }},
};

const OneShot* FindOneShot(std::string_view name) {
    for (const OneShot& sound : kOneShotSounds) {
        if (sound.name == name) return &sound;
    }
    return nullptr;
}

}  // namespace

const std::vector<std::string>& EffectSoundNames() {
    static const std::vector<std::string> kNames = [] {
        std::vector<std::string> names;
        for (const OneShot& sound : kOneShotSounds) names.emplace_back(sound.name);
        return names;
    }();
    return kNames;
}

const std::vector<std::string>& GameSoundNames() {
    static const std::vector<std::string> kNames = [] {
        std::vector<std::string> names = MusicTrackNames();
        names.insert(names.end(), AmbienceSoundNames().begin(), AmbienceSoundNames().end());
        names.insert(names.end(), EffectSoundNames().begin(), EffectSoundNames().end());
        return names;
    }();
    return kNames;
}

AudioClip GameSoundClip(std::string_view name) {
    const OneShot* sound = FindOneShot(name);
    if (sound == nullptr) return MusicOrAmbienceClip(name);
    const auto frames = static_cast<std::size_t>(sound->seconds * synth::kSampleRate);
    return {std::string(name), static_cast<float>(frames) / synth::kSampleRate};
}

Clip SynthesizeGameSound(std::string_view name) {
    const OneShot* sound = FindOneShot(name);
    if (sound == nullptr) return SynthesizeMusicOrAmbience(name);
    Buffer b(sound->seconds);
    sound->paint(b);
    return synth::ToClip(std::string(name), b, false, sound->peak);
}

std::vector<Clip> SynthesizeShortSounds() {
    std::vector<Clip> clips;
    for (const std::string& name : GameSoundNames()) {
        if (!name.starts_with("music_") && !name.starts_with("ambience_")) clips.push_back(SynthesizeGameSound(name));
    }
    return clips;
}

}  // namespace ember::art
