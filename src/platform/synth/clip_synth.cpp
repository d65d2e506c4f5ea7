#include "platform/synth/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ember::synth {
namespace {

constexpr float kTau = 6.28318531f;

// A sine by the two-term recurrence: a multiply and a subtract per sample instead of a sin call.
// In double it stays on pitch and level over the longest notes.
class Oscillator {
public:
    explicit Oscillator(float frequency)
        : coefficient_(2.0 * std::cos(6.283185307179586 * frequency / kSampleRate)),
          previous_(-std::sin(6.283185307179586 * frequency / kSampleRate)) {}
    float Next() {
        const double value = current_;
        current_ = coefficient_ * current_ - previous_;
        previous_ = value;
        return static_cast<float>(value);
    }

private:
    double coefficient_;
    double previous_;
    double current_ = 0.0;
};

// Which of a voice's `count` samples from frame `first` on the buffer's window holds: the voice
// runs its samples from 0 to `end` (its oscillators and envelopes carry state from sample to
// sample) and writes those from `skip` on.
struct Span {
    std::size_t skip = 0, end = 0;
};

Span SpanIn(const Buffer& b, std::size_t first, std::size_t count) {
    const std::size_t windowEnd = b.first + b.Size();
    if (first >= windowEnd || first + count <= b.first) return {};
    return {b.first > first ? b.first - first : 0, std::min(count, windowEnd - first)};
}

std::int16_t ToSample(float value, float gain) {
    return static_cast<std::int16_t>(std::lround(std::clamp(value * gain, -1.0f, 1.0f) * 32767.0f));
}

float Loudest(const Buffer& b, float loudest) {
    for (std::size_t i = 0; i < b.Size(); ++i) loudest = std::max({loudest, std::abs(b.left[i]), std::abs(b.right[i])});
    return loudest;
}

constexpr std::size_t kWindowFrames = std::size_t{1} << 16;  // about 1.5 s: 512 KB of floats

}  // namespace

Buffer::Buffer(float seconds) : left(static_cast<std::size_t>(seconds * kSampleRate), 0.0f), right(left.size(), 0.0f) {}

Buffer::Buffer(std::size_t frames, std::size_t firstFrame) : left(frames, 0.0f), right(frames, 0.0f), first(firstFrame) {}

float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }

void Pluck(Buffer& b, float start, float length, float frequency, float level, float pan) {
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    const auto count = static_cast<std::size_t>(length * kSampleRate);
    Oscillator tone(frequency), octave(2.0f * frequency);
    const float decayPerSample = std::exp(-5.0f / (length * kSampleRate));
    float decay = 1.0f;
    const Span span = SpanIn(b, first, count);
    for (std::size_t i = 0; i < span.end; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float attack = std::min(t / 0.005f, 1.0f);
        const float release = std::min((length - t) / 0.02f, 1.0f);  // ends at zero: no click
        const float v = (tone.Next() + 0.3f * octave.Next()) * attack * release * decay * level;
        decay *= decayPerSample;
        if (i < span.skip) continue;
        b.left[first + i - b.first] += v * (1.0f - pan) * 0.5f;
        b.right[first + i - b.first] += v * (1.0f + pan) * 0.5f;
    }
}

void Pad(Buffer& b, float start, float length, float frequency, float level, float pan) {
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    const auto count = static_cast<std::size_t>(length * kSampleRate);
    const float swell = std::min(length * 0.4f, 1.5f);  // s: slow in and out, no edge to hear
    // Detuned by a few cents: the slow beating keeps a held chord alive without vibrato.
    Oscillator low(frequency * 0.998f), high(frequency * 1.002f);
    const Span span = SpanIn(b, first, count);
    for (std::size_t i = 0; i < span.end; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float in = std::min(t / swell, 1.0f), out = std::min((length - t) / swell, 1.0f);
        const float envelope = in * in * (3.0f - 2.0f * in) * out * out * (3.0f - 2.0f * out);
        const float v = (low.Next() + high.Next()) * 0.5f * envelope * level;
        if (i < span.skip) continue;
        b.left[first + i - b.first] += v * (1.0f - pan) * 0.5f;
        b.right[first + i - b.first] += v * (1.0f + pan) * 0.5f;
    }
}

void Sweep(Buffer& b, float start, float length, float fromHz, float toHz, float level, float noise) {
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    const auto count = static_cast<std::size_t>(length * kSampleRate);
    float phase = 0.0f;
    std::uint32_t seed = 12345u;
    const Span span = SpanIn(b, first, count);
    for (std::size_t i = 0; i < span.end; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(count);
        phase += kTau * (fromHz + (toHz - fromHz) * u) / kSampleRate;
        seed = seed * 1664525u + 1013904223u;
        if (i < span.skip) continue;
        const float white = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
        const float envelope = std::min(u / 0.05f, 1.0f) * (1.0f - u);
        const float v = (std::sin(phase) * (1.0f - noise) + white * noise) * envelope * level;
        b.left[first + i - b.first] += v;
        b.right[first + i - b.first] += v;
    }
}

void Wind(Buffer& b) {
    std::uint32_t seed = 99u;
    float low = 0.0f;
    const float seconds = static_cast<float>(b.Size()) / kSampleRate;
    for (std::size_t i = 0; i < b.Size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        const float white = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
        low += (white - low) * 0.02f;  // a soft low-pass turns hiss into wind
        const float t = static_cast<float>(i) / kSampleRate;
        const float gust = 0.6f + 0.4f * std::sin(kTau * t / seconds * 2.0f);  // whole cycles: loops cleanly
        b.left[i] += low * gust * 1.5f;
        b.right[i] += low * (1.6f - gust) * 1.5f;
    }
}

void WrapTail(Buffer& b, float loopSeconds) {
    const auto loop = std::min(static_cast<std::size_t>(loopSeconds * kSampleRate), b.Size());
    if (loop == 0) return;
    for (std::size_t i = loop; i < b.Size(); ++i) {
        b.left[(i - loop) % loop] += b.left[i];
        b.right[(i - loop) % loop] += b.right[i];
    }
    b.left.resize(loop);
    b.right.resize(loop);
}

Clip ToClip(std::string name, const Buffer& b, bool isLoop, float peak) {
    const float gain = peak / Loudest(b, 1e-6f);
    Clip clip{std::move(name), {}, isLoop};
    clip.samples.reserve(b.Size() * 2);
    for (std::size_t i = 0; i < b.Size(); ++i) {
        clip.samples.push_back(ToSample(b.left[i], gain));
        clip.samples.push_back(ToSample(b.right[i], gain));
    }
    return clip;
}

Clip RenderLoop(std::string name, float loopSeconds, float totalSeconds, const std::function<void(Buffer&)>& play, float peak) {
    const auto total = static_cast<std::size_t>(totalSeconds * kSampleRate);
    const auto loop = std::min(static_cast<std::size_t>(loopSeconds * kSampleRate), total);
    const std::size_t length = loop == 0 ? total : loop;  // WrapTail keeps a buffer with no loop whole
    // Frames [start, start + count) of the loop, with what rings past its end added on as WrapTail
    // adds it: the first time round, then the second, and so on.
    auto window = [&](std::size_t start, std::size_t count) {
        Buffer sum(count, start);
        play(sum);
        for (std::size_t wrapped = start + loop; loop > 0 && wrapped < total; wrapped += loop) {
            Buffer tail(std::min(count, total - wrapped), wrapped);
            play(tail);
            for (std::size_t i = 0; i < tail.Size(); ++i) {
                sum.left[i] += tail.left[i];
                sum.right[i] += tail.right[i];
            }
        }
        return sum;
    };
    float loudest = 1e-6f;
    for (std::size_t start = 0; start < length; start += kWindowFrames) {
        loudest = Loudest(window(start, std::min(kWindowFrames, length - start)), loudest);
    }
    const float gain = peak / loudest;
    Clip clip{std::move(name), {}, true};
    clip.samples.reserve(length * 2);
    for (std::size_t start = 0; start < length; start += kWindowFrames) {
        const Buffer b = window(start, std::min(kWindowFrames, length - start));
        for (std::size_t i = 0; i < b.Size(); ++i) {
            clip.samples.push_back(ToSample(b.left[i], gain));
            clip.samples.push_back(ToSample(b.right[i], gain));
        }
    }
    return clip;
}

}  // namespace ember::synth
