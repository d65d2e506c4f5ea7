#pragma once
// The meeting point of a running game and its tape: what a recording takes from the game's
// services each frame, and what a replay puts back in their place.
#include "app/game_host.h"
#include "app/options.h"
#include "app/replay/input_tape.h"

namespace ember::app {

/// Data-folder files a tape carries; a replay writes no other name.
inline constexpr const char* kTapedFiles[] = {"SaveData.dat", "settings.json"};

/// How the run starts: the options that steer the game, the content, the preferences and files.
[[nodiscard]] replay::TapeStart CaptureStart(GameHost& host, const Options& options);
/// What reached the game from outside for the frame about to run.
[[nodiscard]] replay::TapeFrame CaptureFrame(GameHost& host, float realSeconds);
/// Puts a recorded frame's outside world in place of the live one, before the frame runs.
void FeedFrame(GameHost& host, const replay::TapeFrame& frame);

}  // namespace ember::app
