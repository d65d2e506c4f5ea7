#pragma once
// Starts a program that reports progress as one number a line on standard output, lets it run a
// random while after its first report, and kills it with SIGKILL: a crash or a pulled plug at a
// moment nobody chose.
#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace ember::testing {

struct KilledRun {
    std::optional<long> lastReport;  // the last whole line it printed; none when it printed none
    bool wasKilled = false;          // false when it ended by itself before the signal
};

/// Runs `argv` (argv[0] a path), waits for its first line, sleeps a draw from 0 to `maxDelay`
/// and kills it; returns once it is gone and its output is read.
KilledRun RunAndKillAtRandom(const std::vector<std::string>& argv, std::chrono::microseconds maxDelay,
                             std::mt19937& random);

}  // namespace ember::testing
