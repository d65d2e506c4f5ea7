#pragma once
// Builds what one frame shows from the running scenes, headless, so the window only has to draw it:
// - the main camera's view (no main camera: no 3D at all, just kNoCameraClearColour behind the UI);
// - every visible MeshRenderer in an active hierarchy: its model by name, its object's world
//   matrix, its material's colour as the tint, its shadow and transparency flags, and the pose of
//   an AnimationController on the same object;
// - the puffs of every playing ParticleEffect;
// - the UI: every active root Canvas, lowest sort order first (the running scene's before the
//   kept ones on a tie), each tree depth first in child order, as the hit test walks it. An Image
//   becomes a quad (its sprite, or plain "white", its colour and fill), a Text a text box (its
//   font size in canvas units times the scale down to it). An Image whose object carries a
//   VideoPlayer shows frame N of its clip instead (see video_frame.h), at the player's camera opacity.
#include "platform/render/art_registries.h"
#include "platform/render/frame_draw.h"
#include "platform/render/model_library.h"

namespace ember {
class Runtime;
}

namespace ember::render {

inline constexpr glm::vec3 kNoCameraClearColour{0.05f, 0.04f, 0.08f};

/// Refills `frame` for the runtime's scenes as they stand now (its lists keep their capacity).
/// A mesh name the library lacks is logged once and skipped.
void BuildSceneFrame(Runtime& runtime, const ModelLibrary& models, const ArtRegistries& art, FrameDraw& frame);

}  // namespace ember::render
