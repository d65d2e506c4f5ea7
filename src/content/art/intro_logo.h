#pragma once
// The intro clip of the loading screen, made at load instead of shipped as a video: a dragon
// silhouette with glowing veins rises and beats its wings in a warm glow, embers drift up, a spark
// ring bursts behind it and the "EMBERCLASH" title settles in below. Frame N is a pure function of
// N, so the clip plays at the video player's pace and a held frame stays put.
//
// Its sprites (painted once, with the game's sprites, in a sheet of their own that is on the GPU
// only while the loading screen shows): intro_dragon, intro_wing (the right wing; the left one is
// drawn mirrored), intro_glow, and loading_backdrop (a soft vignette for the loading screen's
// backdrop, in greys so the backdrop's own colour tints it).
#include <vector>

#include "platform/render/frame_draw.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/video_frame.h"

namespace ember::art {

inline constexpr const char* kIntroTitle = "EMBERCLASH";
inline constexpr int kIntroEmbers = 64;  // drifting embers on screen at any moment
inline constexpr const char* kIntroSheet = "intro";

/// Appends the frame's quads and texts, back to front. Nothing at all when `alpha` is 0 or the
/// rectangle is empty, so a clip that has not faded in yet costs nothing to draw.
/// The logo keeps its shape and fits the shorter side of the frame's rectangle. A VideoPainter.
void AddIntroLogo(const render::VideoFrame& frame, std::vector<render::UiItem>& out);

/// The sprites named above, one painter each.
std::vector<render::SpritePainter> IntroSprites();

}  // namespace ember::art
