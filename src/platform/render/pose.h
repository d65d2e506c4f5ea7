#pragma once
// Poses: where each part of a model is at a moment of an animation state. The states are not the
// renderer's to know: the art registers a clip per state name, and a clip's curves are functions of
// the normalized time alone, so the same (state, time) always gives the same pose.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/frame_draw.h"
#include "platform/render/model.h"
#include "platform/render/named_registry.h"

namespace ember::render {

/// How a model moves in one state. Either curve may be null: no motion there.
struct PoseClip {
    bool isLooping = false;  // looping clips wrap the time, the others clamp it to 0..1
    /// The transform every root part gets before its own motion: lunges, falls, bobs and pops.
    glm::mat4 (*whole)(const Model& model, float t) = nullptr;
    /// A part's motion about its pivot; `height` is the model's, for motions that scale with it.
    glm::mat4 (*part)(PartRole role, float t, float height) = nullptr;
};

/// The clips by state name, for every model; the art fills it (Set replaces a clip of the same name)
/// while the render assets are built, before frames are drawn.
using PoseLibrary = NamedRegistry<PoseClip>;

/// Fills `out` (resized to the part count) with each part's model-space transform for the pose.
/// Unknown or empty states give the rest pose.
void PoseModel(const PoseLibrary& poses, const Model& model, const PoseDraw& pose, std::vector<glm::mat4>& out);

/// The transform every root part gets before its own motion (identity at rest).
glm::mat4 WholeModelMotion(const PoseLibrary& poses, const Model& model, const PoseDraw& pose);

}  // namespace ember::render
