#pragma once
// Plays a recorded run back without a window: `--headless --replay FILE`. The tape's data-folder
// files and preferences go into a fresh folder (a temporary one, or an empty `--data-dir`, never
// a folder that holds progress), the game boots with the tape's seed and options, and each frame
// is fed the outside world it was recorded with. Prints `digest HEX` at the end.
//
// Exit status: 0 the replay ended as the recording did (or the recording had no end to compare
// with), 1 it ended elsewhere, 2 the tape cannot be played (unreadable, damaged, made by another
// version of the game or its content, or the data folder is not empty).
#include "app/options.h"

namespace ember::app {

int RunReplay(const Options& options);

}  // namespace ember::app
