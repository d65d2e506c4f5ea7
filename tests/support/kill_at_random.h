#pragma once
// Runs a loop in a child process that reports progress as one number a line, lets it run a random
// while after its first report, and kills it with SIGKILL: a crash at a moment nobody chose.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>

namespace ember::testing {

struct KilledRun {
    std::optional<long> lastReport;  // the last whole line it printed; none when it printed none
    bool wasKilled = false;          // false when it ended by itself before the signal
};

/// Where the children's files go: a kill leaves the page cache intact, so a folder in memory
/// (/dev/shm, where it exists) shows the same faults as one on a disk without waiting for it.
std::filesystem::path KillTestBase();

/// What the child runs: writes forever, calling `report(n)` after each write has returned.
using KillableLoop = std::function<void(const std::function<void(long)>& report)>;

/// Forks a child that runs `loop` (no exec, so each round costs a fork, not a program start),
/// waits for its first report, sleeps a draw from 0 to `maxDelay` and kills it; returns once it is
/// gone and its reports are read. The child must not share open files with the test (open them
/// in `loop`).
KilledRun RunAndKillAtRandom(const KillableLoop& loop, std::chrono::microseconds maxDelay, std::mt19937& random);

}  // namespace ember::testing
