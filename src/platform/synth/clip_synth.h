#pragma once
// A small synthesizer for sounds and music made at load: no audio files in the repository. Voices
// are mixed into a float Buffer, and ToClip turns it into a clip of 16-bit stereo at kSampleRate,
// normalized to a common peak. Loops (music beds, ambience) are a whole number of bars, and
// MakeSeamless blends their end into their start.
#include <cstdint>
#include <string>
#include <vector>

namespace ember::synth {

inline constexpr int kSampleRate = 44100;  // Hz
inline constexpr int kChannels = 2;

struct Clip {
    std::string name;
    std::vector<std::int16_t> samples;  // interleaved left, right
    bool isLoop = false;
};

/// Left and right channels at kSampleRate, silent at first.
struct Buffer {
    explicit Buffer(float seconds);
    [[nodiscard]] std::size_t Size() const { return left.size(); }
    std::vector<float> left, right;
};

/// The frequency of the note `semitonesFromA4` semitones above A4 (440 Hz); negative goes below.
float Note(int semitonesFromA4);
/// A plucked tone: a sine with one octave of brightness and a quick decay. `pan` −1 left … 1 right.
void Pluck(Buffer& b, float start, float length, float frequency, float level, float pan = 0.0f);
/// A pitch sweep, for swooshes, pops and stingers; `noise` 0..1 blends in white noise.
void Sweep(Buffer& b, float start, float length, float fromHz, float toHz, float level, float noise = 0.0f);
/// A music bed over the whole buffer: a four-bar progression of bass, arpeggio and a high answer
/// in `scale` (semitone steps) from `root` (semitones from A4), at `tempo` beats per minute.
void Music(Buffer& b, int root, float tempo, const std::vector<int>& scale, float brightness);
/// Gusting wind over the whole buffer, in whole cycles so that it loops.
void Wind(Buffer& b);
/// Blends the loop's last moments into its start and cuts them off, so the seam is inaudible.
void MakeSeamless(Buffer& b);
/// The buffer as a clip, scaled to the common peak.
Clip ToClip(std::string name, const Buffer& b, bool isLoop);

}  // namespace ember::synth
