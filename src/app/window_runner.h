#pragma once
// The game in its window. While the window opens, the models, glyphs and sprites build on a worker
// thread and the game boots; the loading screen's first frame follows as soon as both are ready,
// before the game scene loads behind it. Each frame then: the window's events (pointer samples,
// arrow keys and WASD as the held joystick, Escape as "back", resize, focus), one runtime frame
// that draws the scenes, the sound sources to the mixer, present, and a sleep to the clock's
// target frame rate. The game runs every frame; the picture is drawn and presented only when it
// changed, and while nobody touches the game, units breathing in place are drawn at half the rate,
// and only their part of the screen where the back buffer keeps the last frame
// (render/draw_pacer.h, Window::KeepsBackBuffer). F11 switches full screen; F12 writes a PNG into the data folder's
// screenshots/. Losing focus (after having had it) or being minimised pauses the game and ducks
// its sound; coming back restores both. Closing the window ends the run and writes nothing: the
// game saves at its own moments only.
//
// With a script the same window runs it instead (app/scenario_runner.h): frames of a fixed length
// as headless, drawn, and `screenshot` reads back the frame on screen. The script alone drives
// the game then: the window's pointer, keys and focus are left out so a run repeats.
#include <chrono>

#include "app/options.h"
#include "platform/files/data_folder.h"
#include "app/script/script.h"

namespace ember::app {

inline constexpr int kNoWindow = 1;  // exit status: no window, GL context, shaders or fonts

struct WindowRunDesc {
    const Options& options;
    const files::DataFolder& folder;
    const script::Script* script = nullptr;  // null: play until the window closes
    std::chrono::steady_clock::time_point mainStart;
};

/// Returns the exit status: the script's, the game's own (a bad content file), kNoWindow, or 0.
int RunInWindow(const WindowRunDesc& desc);

}  // namespace ember::app
