#pragma once
// What the program's art registers with the renderer by name, beside the models and sprites: the
// pose clips, the particle looks and the video painter. Owned by the render assets, so two worlds
// in one process never share them.
#include "platform/render/particle_look_library.h"
#include "platform/render/pose.h"
#include "platform/render/video_frame.h"

namespace ember::render {

struct ArtRegistries {
    PoseLibrary poses;
    ParticleLookLibrary particleLooks;
    VideoPainter videoPainter = nullptr;  // null: video surfaces stay empty
};

}  // namespace ember::render
