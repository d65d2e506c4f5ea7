/*
 * Times writing one log line into a capture, emptied each iteration to stay small.
 */
#include <benchmark/benchmark.h>

#include "platform/log/log.h"

static void LogLineCaptured(benchmark::State& state) {
    ember::log::LogCapture capture;
    for (auto _ : state) {
        ember::log::Line("Game data saved!");
        capture.Clear();
    }
}
BENCHMARK(LogLineCaptured);
