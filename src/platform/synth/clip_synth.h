#pragma once
// A small synthesizer for sounds and music made at load: no audio files in the repository. Voices
// are mixed into a float Buffer, and ToClip turns it into a clip of 16-bit stereo at kSampleRate,
// normalized to a peak. Loops are a whole number of bars, and WrapTail folds the notes that ring
// past the end onto the start, so the join is seamless.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ember::synth {

inline constexpr int kSampleRate = 44100;  // Hz
inline constexpr int kChannels = 2;
inline constexpr float kHeadroom = 0.8f;  // the common peak, so mixed clips rarely clip

struct Clip {
    std::string name;
    std::vector<std::int16_t> samples;  // interleaved left, right
    bool isLoop = false;
};

/// Left and right channels at kSampleRate, silent at first. A buffer may hold a window of a longer
/// sound: `first` is the frame of the sound its sample 0 stands for, and the voices below write
/// only what falls inside it.
struct Buffer {
    explicit Buffer(float seconds);
    Buffer(std::size_t frames, std::size_t firstFrame);
    [[nodiscard]] std::size_t Size() const { return left.size(); }
    std::vector<float> left, right;
    std::size_t first = 0;
};

/// The frequency of the note `semitonesFromA4` semitones above A4 (440 Hz); negative goes below.
float Note(int semitonesFromA4);
/// A plucked tone: a sine with one octave of brightness and a quick decay. `pan` −1 left … 1 right.
void Pluck(Buffer& b, float start, float length, float frequency, float level, float pan = 0.0f);
/// A soft sustained tone that swells in and fades out over `length`: two slightly detuned sines.
void Pad(Buffer& b, float start, float length, float frequency, float level, float pan = 0.0f);
/// A pitch sweep, for swooshes, pops and stingers; `noise` 0..1 blends in white noise.
void Sweep(Buffer& b, float start, float length, float fromHz, float toHz, float level, float noise = 0.0f);
/// Gusting wind over the whole buffer, in whole cycles so that it loops.
void Wind(Buffer& b);
/// Folds everything after `loopSeconds` back onto the start and cuts it off: notes that ring
/// past the end of a loop go on sounding at its start, so the join is sample-exact.
void WrapTail(Buffer& b, float loopSeconds);
/// The buffer as a clip, scaled so that its loudest sample reaches `peak` (of full scale).
Clip ToClip(std::string name, const Buffer& b, bool isLoop, float peak = kHeadroom);
/// The same looping clip as playing into one `totalSeconds` buffer, WrapTail(`loopSeconds`) and
/// ToClip, but made a short window at a time (twice: once for the peak, once for the samples), so
/// a long loop never holds a float copy of itself beside its clip. `play` puts the whole sound's
/// voices into the window it is given.
Clip RenderLoop(std::string name, float loopSeconds, float totalSeconds, const std::function<void(Buffer&)>& play,
                float peak = kHeadroom);

}  // namespace ember::synth
