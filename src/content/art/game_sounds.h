#pragma once
// The game's music and sounds, synthesized at load: "music_lobby", "music_grassland",
// "music_desert", "music_snow", "music_volcano", "ambience_wind", "hit", "hit_heavy", "coin",
// "merge", "click", "whoosh", "win", "lose". Music beds and ambience loop.
#include <string>
#include <string_view>
#include <vector>

#include "platform/synth/clip_synth.h"

namespace ember::art {

/// The names above, in that order.
const std::vector<std::string>& GameSoundNames();

/// The clip of that name; an unknown name gives an empty clip.
synth::Clip SynthesizeGameSound(std::string_view name);

/// Every clip above: what the sound output plays from.
std::vector<synth::Clip> SynthesizeGameSounds();

}  // namespace ember::art
