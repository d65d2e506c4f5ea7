#pragma once
// Poses: where each part of a model is at a moment of an animation state. All curves are
// functions of the normalized time alone, so the same (state, time) always gives the same pose.
#include <span>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/frame_draw.h"
#include "platform/render/model.h"

namespace ember::render {

/// Normalized time at which the attack lunge reaches furthest: the moment the hit lands. The
/// attack's animation event (which calls the unit's hit) belongs at this time.
inline constexpr float kAttackHitTime = 0.45f;
/// Normalized time by which a dying unit has hit the ground; it lies still after that.
inline constexpr float kDeathLandTime = 0.6f;
/// Normalized time of the largest overshoot of the merge pop-in.
inline constexpr float kMergeShowPeakTime = 0.55f;

/// Fills `out` (resized to the part count) with each part's model-space transform for the pose.
/// Looping states ("Idle", "Move", "MergeIdle") wrap the time; the others clamp it to 0..1.
/// Unknown or empty states give the rest pose.
void PoseModel(const Model& model, const PoseDraw& pose, std::vector<glm::mat4>& out);

/// The transform every root part gets before its own motion: lunges, falls, bobs and pops.
glm::mat4 WholeModelMotion(const Model& model, const PoseDraw& pose);

}  // namespace ember::render
