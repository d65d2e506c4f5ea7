#pragma once
// The game's music and sounds, synthesized at load: the location tracks and ambience sounds of
// game_music.h, then the effects (EffectSoundNames: "click", "buy", "coin", "merge", ...). Only
// the music loops.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/synth/clip_synth.h"

namespace ember::art {

/// The names above, in that order.
const std::vector<std::string>& GameSoundNames();

/// The one-shot effects the game plays on its events, in a fixed order.
const std::vector<std::string>& EffectSoundNames();

/// The clip of that name; an unknown name gives an empty clip.
synth::Clip SynthesizeGameSound(std::string_view name);

/// Its name and length as the game's audio sources take it, without synthesizing it; an unknown
/// name has length 0.
AudioClip GameSoundClip(std::string_view name);

/// The effects: what the sound output holds from the start. A music track (about 4 MB) or an
/// ambience sound (up to 0.9 MB, played now and then) is made when first played instead, by
/// SynthesizeGameSound, and let go when done with.
std::vector<synth::Clip> SynthesizeShortSounds();

}  // namespace ember::art
