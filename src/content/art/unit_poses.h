#pragma once
// How the units move in each animation state: breathing, walking, the attack's lunge, the fall of
// a death and the board's merge bob and pop-in. Registered with the renderer's poses by state name.
#include <string_view>

#include "platform/render/pose.h"

namespace ember::art {

/// The pop-in of a unit that a merge has just made (not one of the units' animation states: the
/// board shows it once, between two of them).
inline constexpr std::string_view kMergeShowState = "MergeShow";

/// Normalized time at which the attack lunge reaches furthest: the moment the hit lands. The
/// attack's animation event (which calls the unit's hit) belongs at this time.
inline constexpr float kAttackHitTime = 0.45f;
/// Normalized time by which a dying unit has hit the ground; it lies still after that.
inline constexpr float kDeathLandTime = 0.6f;
/// Normalized time of the largest overshoot of the merge pop-in.
inline constexpr float kMergeShowPeakTime = 0.55f;

/// Sets the clips of "Idle", "Move", "Attack", "Death", "MergeIdle" and "MergeShow" in `poses`.
void RegisterUnitPoses(render::PoseLibrary& poses);

}  // namespace ember::art
