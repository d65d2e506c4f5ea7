#pragma once
// The intro clip of the loading screen, made at load instead of shipped as a video: a dragon
// silhouette with glowing veins rises and beats its wings in a warm glow, embers drift up, a spark
// ring bursts behind it and the "EMBERCLASH" title settles in below. Frame N is a pure function of
// N, so the clip plays at the video player's pace and a held frame stays put.
//
// Its sprites (painted once, with the game's sprites): intro_dragon, intro_wing (the right wing;
// the left one is drawn mirrored), intro_glow, and loading_backdrop (a soft vignette for the
// loading screen's backdrop, in greys so the backdrop's own colour tints it).
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/frame_draw.h"
#include "platform/render/sprite_atlas.h"

namespace ember::render {

inline constexpr const char* kIntroTitle = "EMBERCLASH";
inline constexpr int kIntroEmbers = 64;  // drifting embers on screen at any moment

struct IntroFrame {
    std::int64_t frame = 0;            // the video player's frame, from 0
    float framesPerSecond = 30.0f;     // > 0
    glm::vec2 min{0.0f};               // the clip's rectangle on screen, pixels, origin bottom-left
    glm::vec2 size{720.0f, 1280.0f};   // pixels; the logo keeps its shape and fits the shorter side
    float alpha = 1.0f;                // 0..1, multiplies everything (the clip's camera opacity)
};

/// Appends the frame's quads and texts, back to front. Nothing at all when `alpha` is 0 or the
/// rectangle is empty, so a clip that has not faded in yet costs nothing to draw.
void AddIntroLogo(const IntroFrame& frame, std::vector<UiItem>& out);

/// Paints the sprites named above into `atlas`.
void PaintIntroSprites(SpriteAtlas& atlas);
std::vector<std::string> IntroSpriteNames();

}  // namespace ember::render
