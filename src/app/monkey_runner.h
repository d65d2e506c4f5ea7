#pragma once
// The soak run: `--headless --monkey FRAMES [--seed S]` boots the game as a script run does, checks
// that the board laid out at start holds the units of the save it loaded, then lets MonkeyPlayer
// play FRAMES frames of 1/60 s and runs SoakChecks after each one.
//
// Standard output gets one line when the start check held ("monkey: the board holds the saved
// units"), one per change of phase, and a summary at the end. A broken rule prints the frame, the
// seed, the gesture under way and what broke to standard error, and the status is 1.
#include <cstdint>
#include <iosfwd>

#include "app/game_host.h"

namespace ember::app {

inline constexpr int kMonkeyRuleBroken = 1;

struct MonkeyRun {
    std::int64_t frames = 0;
    std::uint64_t seed = 1;
};

/// Boots `host` and plays; returns the exit status.
int RunMonkey(GameHost& host, const MonkeyRun& run, std::ostream& out, std::ostream& err);

}  // namespace ember::app
