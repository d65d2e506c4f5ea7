#pragma once
// Two sample frames for the front end's demo, the window test and the render benchmark: the
// merge board with its lobby HUD, and an arena with seven zones of sixteen units. They also show
// the lead how a scene fills a FrameDraw.
#include <glm/glm.hpp>

#include "platform/render/frame_draw.h"
#include "platform/render/model_library.h"

namespace ember::render {

inline constexpr int kSampleArenaZones = 7;
inline constexpr int kUnitsPerZone = 16;  // an army holds at most 16 units

/// `seconds` drives the idle animations, so successive frames move.
FrameDraw BuildBoardSample(const ModelLibrary& models, glm::ivec2 viewport, float seconds);
FrameDraw BuildArenaSample(const ModelLibrary& models, glm::ivec2 viewport, float seconds);

/// A UI quad covering the axis-aligned rectangle from `min` with `size` (pixels).
UiQuad RectQuad(glm::vec2 min, glm::vec2 size, const char* sprite, glm::vec4 colour = glm::vec4(1.0f));
/// Where a world point shows on screen, in pixels (origin bottom-left); z < 0 means behind the camera.
glm::vec3 WorldToScreen(const CameraDraw& camera, glm::vec3 world);

}  // namespace ember::render
