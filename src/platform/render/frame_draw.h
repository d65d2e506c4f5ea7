#pragma once
// What one frame shows, as plain data: the scene (or the demo) fills a FrameDraw, the front end's
// renderer draws it. Nothing here knows about GL, so the game can build and test frames headless.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/model_id.h"

namespace ember::render {

struct CameraDraw {
    glm::mat4 view{1.0f};        // world → eye
    glm::mat4 projection{1.0f};  // eye → clip, OpenGL conventions (depth −1..1)
    glm::ivec2 viewport{720, 1280};  // drawable pixels; the UI uses the same pixel space
    glm::vec3 clearColour{0.55f, 0.78f, 0.95f};
    bool operator==(const CameraDraw&) const = default;
};

struct LightDraw {
    glm::vec3 direction = glm::normalize(glm::vec3(-0.4f, -1.0f, 0.35f));  // the way the light travels
    glm::vec3 colour{1.0f, 0.96f, 0.88f};
    glm::vec3 ambient{0.42f, 0.46f, 0.55f};  // bright enough that shaded sides stay readable on a phone
    bool operator==(const LightDraw&) const = default;
};

/// What an object is doing, for the pose of its model's parts: `state` names a registered pose
/// clip (see pose.h); an empty or unknown state draws the model at rest.
struct PoseDraw {
    std::string state;
    float time = 0.0f;  // normalized: 0..1 over one cycle; looping clips wrap, others clamp
    bool operator==(const PoseDraw&) const = default;
};

struct MeshDraw {
    ModelId model;
    glm::mat4 world{1.0f};
    glm::vec4 tint{1.0f};       // multiplies the model's vertex colours; alpha fades transparent draws
    PoseDraw pose;
    bool isTransparent = false;  // drawn after the opaque pass, sorted back to front, no depth writes
    bool castsBlobShadow = false;  // a soft dark disc on the ground under the object's origin
    bool operator==(const MeshDraw&) const = default;
};

struct ParticleDraw {
    glm::vec3 position{0.0f};  // world centre of a camera-facing quad
    float size = 0.5f;         // m, edge length
    glm::vec4 colour{1.0f};    // a soft round puff of this colour
    bool operator==(const ParticleDraw&) const = default;
};

enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial };

/// A sprite on a quad. Corners in pixels, origin bottom-left, counter-clockwise from the bottom-left
/// corner of the sprite (bottom-left, bottom-right, top-right, top-left): rotation already applied.
struct UiQuad {
    glm::vec2 corners[4]{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::string sprite = "white";
    glm::vec4 colour{1.0f};
    float fill = 1.0f;  // 0..1: how much of the sprite shows (horizontal from the left edge,
                        // vertical from the bottom, radial clockwise from the top)
    FillMethod fillMethod = FillMethod::Horizontal;
    bool operator==(const UiQuad&) const = default;
};

enum class TextAlign : std::uint8_t { Left, Centre, Right };
enum class TextVAlign : std::uint8_t { Top, Middle, Bottom };

struct UiText {
    std::string text;          // UTF-8; '\n' breaks a line
    glm::vec2 position{0.0f};  // bottom-left of the box in pixels
    glm::vec2 size{0.0f};      // the box; a zero width never wraps, alignment then uses `position`
    float fontSizePx = 32.0f;
    glm::vec4 colour{1.0f};
    TextAlign align = TextAlign::Left;
    TextVAlign verticalAlign = TextVAlign::Middle;
    bool isBold = false;
    bool wraps = false;         // break lines at spaces to fit the box width
    float outlinePx = 0.0f;     // a dark rim keeps light text readable over a busy 3D scene
    glm::vec4 outlineColour{0.1f, 0.08f, 0.15f, 1.0f};
    bool operator==(const UiText&) const = default;
};

using UiItem = std::variant<UiQuad, UiText>;

struct FrameDraw {
    CameraDraw camera;
    LightDraw light;
    std::vector<MeshDraw> meshes;
    std::vector<ParticleDraw> particles;
    std::vector<UiItem> ui;  // in draw order: later items cover earlier ones
    bool operator==(const FrameDraw&) const = default;
};

}  // namespace ember::render
