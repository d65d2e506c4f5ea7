#pragma once
// A window showing a sample frame: the merge board with its lobby HUD, an arena, or a small
// running scene drawn through the scene frame as the game is.
//   --scene board|arena|world   which sample (board by default)
//   --frames N            stop after N frames (default: run until the window closes)
//   --screenshot FILE     write the last frame as a PNG
// Returns 0 on success, 1 when the window, the fonts or the shaders cannot be had, 2 on bad options.
namespace ember::front {

int RunFrontDemo(int argc, char** argv);

}  // namespace ember::front
