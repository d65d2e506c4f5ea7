#include "platform/synth/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ember::synth {
namespace {

constexpr float kTau = 6.28318531f;
constexpr float kHeadroom = 0.8f;  // peak level, so mixed clips rarely clip

}  // namespace

Buffer::Buffer(float seconds) : left(static_cast<std::size_t>(seconds * kSampleRate), 0.0f), right(left.size(), 0.0f) {}

float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }

void Pluck(Buffer& b, float start, float length, float frequency, float level, float pan) {
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    const auto count = static_cast<std::size_t>(length * kSampleRate);
    for (std::size_t i = 0; i < count && first + i < b.Size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float attack = std::min(t / 0.005f, 1.0f);
        const float release = std::min((length - t) / 0.02f, 1.0f);  // ends at zero: no click
        const float envelope = attack * release * std::exp(-t * 5.0f / length);
        const float v = (std::sin(kTau * frequency * t) + 0.3f * std::sin(kTau * 2.0f * frequency * t)) * envelope * level;
        b.left[first + i] += v * (1.0f - pan) * 0.5f;
        b.right[first + i] += v * (1.0f + pan) * 0.5f;
    }
}

void Sweep(Buffer& b, float start, float length, float fromHz, float toHz, float level, float noise) {
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    const auto count = static_cast<std::size_t>(length * kSampleRate);
    float phase = 0.0f;
    std::uint32_t seed = 12345u;
    for (std::size_t i = 0; i < count && first + i < b.Size(); ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(count);
        phase += kTau * (fromHz + (toHz - fromHz) * u) / kSampleRate;
        seed = seed * 1664525u + 1013904223u;
        const float white = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
        const float envelope = std::min(u / 0.05f, 1.0f) * (1.0f - u);
        const float v = (std::sin(phase) * (1.0f - noise) + white * noise) * envelope * level;
        b.left[first + i] += v;
        b.right[first + i] += v;
    }
}

void Music(Buffer& b, int root, float tempo, const std::vector<int>& scale, float brightness) {
    const float beat = 60.0f / tempo;
    const int beats = static_cast<int>(std::round(static_cast<float>(b.Size()) / kSampleRate / beat));
    const int chords[4] = {0, 5, 3, 4};  // scale degrees of a four-bar progression
    for (int i = 0; i < beats; ++i) {
        const int bar = (i / 4) % 4;
        const int degree = chords[bar];
        auto pitch = [&](int step) {
            const int n = static_cast<int>(scale.size());
            return root + scale[static_cast<std::size_t>((degree + step) % n)] + 12 * ((degree + step) / n);
        };
        if (i % 4 == 0) Pluck(b, static_cast<float>(i) * beat, beat * 3.8f, Note(pitch(0) - 24), 0.35f);  // bass
        const int arpeggio[4] = {0, 2, 4, 2};
        Pluck(b, static_cast<float>(i) * beat, beat * 0.9f, Note(pitch(arpeggio[i % 4])), 0.18f * brightness, (i % 2 == 0) ? -0.4f : 0.4f);
        if (i % 2 == 1) Pluck(b, (static_cast<float>(i) + 0.5f) * beat, beat * 0.45f, Note(pitch(4) + 12), 0.08f * brightness, 0.2f);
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

void MakeSeamless(Buffer& b) {
    const std::size_t overlap = std::min<std::size_t>(kSampleRate / 4, b.Size() / 4);
    const std::size_t end = b.Size() - overlap;
    for (std::size_t i = 0; i < overlap; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(overlap);
        b.left[i] = b.left[i] * u + b.left[end + i] * (1.0f - u);
        b.right[i] = b.right[i] * u + b.right[end + i] * (1.0f - u);
    }
    b.left.resize(end);
    b.right.resize(end);
}

Clip ToClip(std::string name, const Buffer& b, bool isLoop) {
    float peak = 1e-6f;
    for (std::size_t i = 0; i < b.Size(); ++i) peak = std::max({peak, std::abs(b.left[i]), std::abs(b.right[i])});
    const float gain = kHeadroom / peak;
    Clip clip{std::move(name), {}, isLoop};
    clip.samples.reserve(b.Size() * 2);
    for (std::size_t i = 0; i < b.Size(); ++i) {
        clip.samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(b.left[i] * gain, -1.0f, 1.0f) * 32767.0f)));
        clip.samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(b.right[i] * gain, -1.0f, 1.0f) * 32767.0f)));
    }
    return clip;
}

}  // namespace ember::synth
