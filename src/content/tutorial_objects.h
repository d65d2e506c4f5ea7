#pragma once
// The first-run tutorial in the scene: its controller, the hand over the buy-dragon button, the
// hand over the fight button and the hand that glides between the dragons to merge; and the
// battle's hint for a player who leaves the stick alone.
#include "platform/runtime/game_object.h"

namespace ember::ui { class UIController; }

namespace ember::content {

inline constexpr float kMergeHandSpeed = 520.0f;    // canvas units per second: cell 1 to 3 in about half a second
inline constexpr float kBattleHintDelay = 3.0f;     // s without the stick before the battle hint shows

/// Builds the tutorial controller and its hands over the lobby's controls (found under `lobby`
/// by name), and the battle hint over the on-screen `joystick`, handing the hint to `screens`.
void BuildTutorial(Scene& scene, GameObject& lobby, GameObject& joystick, ui::UIController& screens);

}  // namespace ember::content
