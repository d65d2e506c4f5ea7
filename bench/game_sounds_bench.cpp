// What the game's sounds cost: the short sounds synthesized when the audio device opens and one
// music track synthesized when first played (both on a worker thread of the window build), with
// the sample memory each holds.
#include <benchmark/benchmark.h>

#include "content/art/game_music.h"
#include "content/art/game_sounds.h"

namespace {

void SynthesizeShortSounds(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto clips = ember::art::SynthesizeShortSounds();
        bytes = 0;
        for (const auto& clip : clips) bytes += clip.samples.size() * sizeof(std::int16_t);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(SynthesizeShortSounds)->Unit(benchmark::kMillisecond);

void SynthesizeOneTrack(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ember::art::SynthesizeGameSound("music_grassland"));
    state.counters["s"] = ember::art::GameSoundClip("music_grassland").length;
    state.counters["MiB"] = static_cast<double>(ember::art::SynthesizeGameSound("music_grassland").samples.size() * sizeof(std::int16_t)) / (1024.0 * 1024.0);
}
BENCHMARK(SynthesizeOneTrack)->Unit(benchmark::kMillisecond);

}  // namespace
