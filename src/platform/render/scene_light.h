#pragma once
// The light and sky of a place. While its object is active in the scene, a SceneLight lights
// every mesh and colours the sky behind them; the frame takes the first active one it meets (the
// active scene before the persistent one, parents before children). Without one, the renderer's
// default light and the main camera's clear colour hold. A place shows its own light by holding
// one and being the only place shown.
#include <glm/glm.hpp>

#include "platform/render/frame_draw.h"
#include "platform/runtime/component.h"

namespace ember {

struct SceneLightDesc {
    render::LightDraw light{};                   // direction, sun colour and ambient (sky/ground mix)
    glm::vec3 skyColour{0.45f, 0.7f, 0.95f};  // what shows where no mesh covers the screen
};

class SceneLight : public Component {
public:
    SceneLight(GameObject& object, SceneLightDesc desc) : Component(object), desc(desc) {}
    SceneLightDesc desc;
};

}  // namespace ember
