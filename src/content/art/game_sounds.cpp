#include "content/art/game_sounds.h"

namespace ember::art {

using synth::Buffer;
using synth::Clip;
using synth::Note;
using synth::Pluck;
using synth::Sweep;

const std::vector<std::string>& GameSoundNames() {
    static const std::vector<std::string> kNames = {"music_lobby", "music_grassland", "music_desert", "music_snow", "music_volcano",
                                                    "ambience_wind", "hit", "hit_heavy", "coin", "merge", "click", "whoosh", "win", "lose"};
    return kNames;
}

Clip SynthesizeGameSound(std::string_view name) {
    const std::vector<int> major = {0, 2, 4, 5, 7, 9, 11}, minor = {0, 2, 3, 5, 7, 8, 10}, pentatonic = {0, 2, 4, 7, 9};
    struct Bed {
        std::string_view name;
        int root;
        float tempo;
        const std::vector<int>* scale;
        float brightness;
    };
    const Bed beds[] = {{"music_lobby", 3, 112.0f, &major, 1.0f}, {"music_grassland", 0, 120.0f, &pentatonic, 1.0f},
                        {"music_desert", 2, 100.0f, &minor, 0.8f}, {"music_snow", 5, 90.0f, &major, 0.7f},
                        {"music_volcano", -2, 128.0f, &minor, 1.2f}};
    for (const Bed& bed : beds) {
        if (bed.name != name) continue;
        const float seconds = 16.0f * 60.0f / bed.tempo;  // four bars of four beats
        Buffer b(seconds + 0.25f);
        synth::Music(b, bed.root, bed.tempo, *bed.scale, bed.brightness);
        synth::MakeSeamless(b);
        return synth::ToClip(std::string(name), b, true);
    }
    if (name == "ambience_wind") {
        Buffer b(8.25f);
        synth::Wind(b);
        synth::MakeSeamless(b);
        return synth::ToClip("ambience_wind", b, true);
    }
    Buffer b(name == "win" || name == "lose" ? 1.6f : 0.4f);
    if (name == "hit") Sweep(b, 0.0f, 0.12f, 420.0f, 90.0f, 1.0f, 0.5f);
    else if (name == "hit_heavy") Sweep(b, 0.0f, 0.25f, 220.0f, 45.0f, 1.0f, 0.6f);
    else if (name == "coin") { Pluck(b, 0.0f, 0.1f, Note(15), 0.8f); Pluck(b, 0.07f, 0.25f, Note(20), 0.8f); }
    else if (name == "merge") Sweep(b, 0.0f, 0.3f, 300.0f, 900.0f, 1.0f, 0.05f);
    else if (name == "click") Sweep(b, 0.0f, 0.04f, 1400.0f, 900.0f, 1.0f, 0.1f);
    else if (name == "whoosh") Sweep(b, 0.0f, 0.35f, 200.0f, 600.0f, 0.7f, 0.85f);
    else if (name == "win") { for (int i = 0; i < 4; ++i) Pluck(b, 0.15f * static_cast<float>(i), 1.0f, Note(3 + major[static_cast<std::size_t>(i * 2 % 7)] + (i == 3 ? 12 : 0)), 0.7f); }
    else if (name == "lose") { for (int i = 0; i < 3; ++i) Pluck(b, 0.25f * static_cast<float>(i), 1.0f, Note(3 - 2 * i), 0.7f); }
    else return Clip{std::string(name), {}, false};
    return synth::ToClip(std::string(name), b, false);
}

std::vector<Clip> SynthesizeGameSounds() {
    std::vector<Clip> clips;
    for (const std::string& name : GameSoundNames()) clips.push_back(SynthesizeGameSound(name));
    return clips;
}

}  // namespace ember::art
