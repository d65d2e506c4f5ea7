#pragma once
// A window showing a sample frame: the merge board with its lobby HUD, an arena, or a small
// running scene drawn through the scene frame as the game is.
//   --scene board|arena|world   which sample (board by default)
//   --frames N            stop after N frames (default: run until the window closes)
//   --screenshot FILE     write the last frame as a PNG
// Returns 0 on success, 1 when the window, the fonts or the shaders cannot be had, 2 on bad options.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/render/render_assets.h"
#include "platform/synth/clip_synth.h"

namespace ember::front {

/// What the demo draws and plays: the caller's art (the renderer has none of its own).
struct DemoArt {
    std::function<void(render::RenderAssets&)> addArt;
    std::function<std::vector<synth::Clip>()> makeClips;
    std::function<synth::Clip(std::string_view)> makeClip;
};

int RunFrontDemo(int argc, char** argv, const DemoArt& art);

}  // namespace ember::front
