#pragma once
// A still picture of a model, drawn on the CPU into a bitmap, so that sprites (cards, icons) can
// show the very models the renderer draws in the scene without a GPU or a window: the same parts
// and pose, the same per-vertex light (wrapped diffuse, sky/ground ambient, a soft rim, emissive
// parts at full colour), seen in parallel projection from the front, a little turned and from a
// little above, fitted into the picture with a margin and smoothed by supersampling. A dark rim
// around the silhouette keeps the model readable on any background.
//
// It draws opaque triangles only (vertex alpha is ignored), culls faces turned away, and has no
// shadows, textures or perspective: enough for a portrait, not a second renderer.
#include <glm/glm.hpp>

#include "platform/render/bitmap.h"
#include "platform/render/frame_draw.h"
#include "platform/render/model.h"
#include "platform/render/pose.h"

namespace ember::render {

struct PortraitDesc {
    glm::ivec2 size{128, 128};    // px of the picture
    float yawDegrees = -28.0f;    // the model turned about its vertical axis; 0 faces the viewer (+Z)
    float pitchDegrees = 14.0f;   // how far the view looks down on the model
    float margin = 0.05f;         // share of the picture's smaller side left free on every side
    int samples = 2;              // per pixel and axis (2: four samples a pixel), 1 to 4
    PoseDraw pose;                // the rest pose unless a state is named
    const PoseLibrary* poses = nullptr;  // borrowed: the clips of the named state; null: the rest pose
    /// The light in view space (x right, y up, z towards the viewer): from the upper left, in front.
    glm::vec3 lightDirection = glm::normalize(glm::vec3(0.45f, -0.8f, -0.55f));
    LightDraw light;              // colour and ambient; its direction is replaced by the one above
    float outlinePx = 2.0f;       // width of the dark rim around the silhouette; 0 for none
    glm::vec4 outlineColour{0.16f, 0.1f, 0.18f, 1.0f};
};

/// The model's picture on a transparent background; an empty model gives an empty picture.
Bitmap PaintPortrait(const Model& model, const PortraitDesc& desc = {});

}  // namespace ember::render
