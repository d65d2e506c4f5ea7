#include "content/art/game_music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace ember::art {
namespace {

using synth::Buffer;
using synth::Note;

using Mode = std::array<int, 7>;  // semitones of the seven scale degrees
constexpr Mode kMajor = {0, 2, 4, 5, 7, 9, 11}, kDorian = {0, 2, 3, 5, 7, 9, 10}, kMixolydian = {0, 2, 4, 5, 7, 9, 10},
               kLydian = {0, 2, 4, 6, 7, 9, 11}, kMinor = {0, 2, 3, 5, 7, 8, 10};

// Chord tones an arpeggio steps through per eighth note: 0 root, 1 third, 2 fifth, 3 octave;
// -1 rests.
using Figure = std::array<int, 8>;
constexpr Figure kRising = {0, 1, 2, 1, 0, 1, 2, 1}, kRolling = {0, 2, 3, 2, 1, 2, 3, 2}, kSparse = {0, -1, 2, -1, 1, -1, 2, -1},
                 kSwaying = {0, 2, 1, 2, 3, 2, 1, -1};

constexpr int kBars = 8;
constexpr int kBeatsPerBar = 4;
constexpr float kMusicPeak = 0.5f;     // of full scale: music sits under the game's sounds
constexpr float kAmbiencePeak = 0.3f;  // and ambience under the music

struct Track {
    std::string_view name;
    int root;  // semitones from A4
    float tempo;  // beats per minute
    const Mode* mode;
    std::array<int, 4> chords;  // scale degrees, one per bar, played twice
    const Figure* figure;
    std::uint32_t melodySeed;  // picks the melody's steps
};

// Slow to moderate tempos, consonant modes, and no two tracks alike in key, mode and figure.
constexpr Track kTracks[] = {
    {"music_grassland", -2, 84.0f, &kMajor, {0, 4, 5, 3}, &kRising, 11u},
    {"music_desert", -7, 76.0f, &kDorian, {0, 3, 0, 6}, &kSparse, 23u},
    {"music_snow", -4, 68.0f, &kLydian, {0, 1, 5, 4}, &kSwaying, 37u},
    {"music_volcano", -12, 88.0f, &kMinor, {0, 5, 6, 0}, &kRolling, 41u},
    {"music_orchard", 3, 80.0f, &kMajor, {0, 3, 1, 4}, &kSwaying, 53u},
    {"music_canyon", -5, 78.0f, &kMixolydian, {0, 6, 3, 0}, &kRising, 67u},
    {"music_glacier", 1, 66.0f, &kMajor, {0, 2, 5, 3}, &kSparse, 71u},
    {"music_cinderpeak", -5, 92.0f, &kMinor, {0, 6, 5, 6}, &kRolling, 83u},
    {"music_highlands", -7, 86.0f, &kMixolydian, {0, 3, 6, 0}, &kSwaying, 97u},
    {"music_oasis", -2, 74.0f, &kDorian, {0, 3, 0, 4}, &kRising, 101u},
};

struct Ambience {
    std::string_view name;
    float seconds;
    float peak;  // of full scale; the rustle is dense noise, so its peak is lower for the same loudness
};
constexpr Ambience kAmbience[] = {{"ambience_wind", 5.0f, kAmbiencePeak},
                                  {"ambience_birds", 2.5f, kAmbiencePeak},
                                  {"ambience_chimes", 4.0f, kAmbiencePeak},
                                  {"ambience_leaves", 3.0f, kAmbiencePeak * 0.4f}};

float LoopSeconds(const Track& track) { return static_cast<float>(kBars * kBeatsPerBar) * 60.0f / track.tempo; }

/// Seconds of a clip of that many seconds as the samples hold it.
float StoredSeconds(float seconds) {
    return static_cast<float>(static_cast<std::size_t>(seconds * synth::kSampleRate)) / synth::kSampleRate;
}

/// The pitch (semitones from A4) of scale step `step` counted from the chord on `degree`.
int Pitch(const Track& track, int degree, int step) {
    const int index = degree + step;
    return track.root + (*track.mode)[static_cast<std::size_t>(index % 7)] + 12 * (index / 7);
}

/// A chord tone of the figure (0 root, 1 third, 2 fifth, 3 octave) as a scale step.
int ChordStep(int tone) { return tone == 3 ? 7 : tone * 2; }

void PlayTrack(Buffer& b, const Track& track) {
    const float beat = 60.0f / track.tempo;
    const float bar = beat * kBeatsPerBar;
    std::uint32_t seed = track.melodySeed;
    int melodyTone = 2;  // starts on the fifth
    for (int i = 0; i < kBars; ++i) {
        const int degree = track.chords[static_cast<std::size_t>(i % 4)];
        const float at = static_cast<float>(i) * bar;
        synth::Pluck(b, at, beat * 2.5f, Note(Pitch(track, degree, 0) - 24), 0.30f);  // bass on 1 and 3
        synth::Pluck(b, at + 2.0f * beat, beat * 2.5f, Note(Pitch(track, degree, 0) - 24), 0.22f);
        for (int tone = 0; tone < 3; ++tone) {  // the held chord, spread a little
            synth::Pad(b, at, bar * 1.1f, Note(Pitch(track, degree, tone * 2) - 12), 0.09f, (static_cast<float>(tone) - 1.0f) * 0.3f);
        }
        for (int eighth = 0; eighth < 8; ++eighth) {
            const int tone = (*track.figure)[static_cast<std::size_t>(eighth)];
            if (tone < 0) continue;
            const float pan = (eighth % 2 == 0) ? -0.3f : 0.3f;
            synth::Pluck(b, at + static_cast<float>(eighth) * beat * 0.5f, beat * 1.2f, Note(Pitch(track, degree, ChordStep(tone))), 0.10f, pan);
        }
        if (i < kBars / 2) continue;  // the melody answers in the second half only
        for (int note = 0; note < 3; ++note) {  // a half note then two quarters
            seed = seed * 1664525u + 1013904223u;
            const int move = static_cast<int>((seed >> 16) % 3) - 1;  // down, stay or up a chord tone
            melodyTone = std::clamp(melodyTone + move, 0, 3);
            const float start = at + (note == 0 ? 0.0f : (static_cast<float>(note) + 1.0f) * beat);
            const float length = note == 0 ? beat * 2.0f : beat;
            synth::Pluck(b, start, length * 1.6f, Note(Pitch(track, degree, ChordStep(melodyTone)) + 12), 0.09f, 0.15f);
        }
    }
}

void Envelope(Buffer& b) {  // rises and falls as one sine arch: starts and ends in silence
    for (std::size_t i = 0; i < b.Size(); ++i) {
        const float arch = std::sin(3.14159265f * static_cast<float>(i) / static_cast<float>(b.Size()));
        b.left[i] *= arch * arch;
        b.right[i] *= arch * arch;
    }
}

void PlayAmbience(Buffer& b, std::string_view name) {
    if (name == "ambience_wind") {
        synth::Wind(b);
        Envelope(b);
    } else if (name == "ambience_birds") {
        const float chirps[][2] = {{0.1f, 2600.0f}, {0.25f, 3000.0f}, {0.9f, 2800.0f}, {1.05f, 3300.0f}, {1.2f, 2900.0f}};
        for (const auto& chirp : chirps) synth::Sweep(b, chirp[0], 0.09f, chirp[1], chirp[1] * 1.25f, 0.5f);
    } else if (name == "ambience_chimes") {
        const int pentatonic[] = {15, 19, 22, 27};
        for (int i = 0; i < 4; ++i) {
            synth::Pluck(b, 0.35f * static_cast<float>(i), 2.4f, Note(pentatonic[i]), 0.4f, static_cast<float>(i) * 0.4f - 0.6f);
        }
    } else if (name == "ambience_leaves") {
        synth::Sweep(b, 0.0f, 2.9f, 400.0f, 300.0f, 0.6f, 1.0f);
        Envelope(b);
    }
}

template <typename Entry, std::size_t count>
std::vector<std::string> NamesOf(const Entry (&table)[count]) {
    std::vector<std::string> names;
    for (const Entry& entry : table) names.emplace_back(entry.name);
    return names;
}

}  // namespace

const std::vector<std::string>& MusicTrackNames() {
    static const std::vector<std::string> kNames = NamesOf(kTracks);
    return kNames;
}

const std::vector<std::string>& AmbienceSoundNames() {
    static const std::vector<std::string> kNames = NamesOf(kAmbience);
    return kNames;
}

synth::Clip SynthesizeMusicOrAmbience(std::string_view name) {
    for (const Track& track : kTracks) {
        if (track.name != name) continue;
        // Made a window at a time: a track's float scratch would be twice its clip.
        const float loop = LoopSeconds(track);
        const float withTail = loop + 60.0f / track.tempo * 4.0f;  // room for the last notes to ring out
        return synth::RenderLoop(std::string(name), loop, withTail, [&track](Buffer& b) { PlayTrack(b, track); }, kMusicPeak);
    }
    for (const Ambience& sound : kAmbience) {
        if (sound.name != name) continue;
        Buffer b(sound.seconds);
        PlayAmbience(b, name);
        return synth::ToClip(std::string(name), b, false, sound.peak);
    }
    return synth::Clip{std::string(name), {}, false};
}

AudioClip MusicOrAmbienceClip(std::string_view name) {
    for (const Track& track : kTracks) {
        if (track.name == name) return {std::string(name), StoredSeconds(LoopSeconds(track))};
    }
    for (const Ambience& sound : kAmbience) {
        if (sound.name == name) return {std::string(name), StoredSeconds(sound.seconds)};
    }
    return {std::string(name), 0.0f};
}

}  // namespace ember::art
