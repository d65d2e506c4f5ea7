#pragma once
// The game's sounds and music, synthesized at load: no audio files in the repository. Clips are
// 16-bit stereo at kSampleRate; music beds and ambience loop seamlessly (a whole number of bars,
// and every voice fades to silence at the loop point's edges).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ember::synth {

inline constexpr int kSampleRate = 44100;  // Hz
inline constexpr int kChannels = 2;

struct Clip {
    std::string name;
    std::vector<std::int16_t> samples;  // interleaved left, right
    bool isLoop = false;
};

/// "music_lobby", "music_grassland", "music_desert", "music_snow", "music_volcano", "ambience_wind",
/// "hit", "hit_heavy", "coin", "merge", "click", "whoosh", "win", "lose".
const std::vector<std::string>& ClipNames();

/// The clip of that name; an unknown name gives an empty clip.
Clip Synthesize(std::string_view name);

}  // namespace ember::synth
