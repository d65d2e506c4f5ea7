#pragma once
// The location music and the ambience sounds. Every location has its own track: a gentle eight-bar
// loop of bass, a held chord, an arpeggio and, in its second half, a melody, each track in its own
// key, mode, tempo and figure. Ambience sounds are short one-shots (a gust, birds, chimes, leaves)
// kept well under the music's loudness.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/synth/clip_synth.h"

namespace ember::art {

/// "music_grassland", "music_desert", … one per location of the shipped level list.
const std::vector<std::string>& MusicTrackNames();
/// "ambience_wind", "ambience_birds", "ambience_chimes", "ambience_leaves".
const std::vector<std::string>& AmbienceSoundNames();

/// The track or ambience sound of that name; an unknown name gives an empty clip.
synth::Clip SynthesizeMusicOrAmbience(std::string_view name);
/// Its name and length, known without synthesizing it; an unknown name has length 0.
AudioClip MusicOrAmbienceClip(std::string_view name);

}  // namespace ember::art
