#pragma once
// The closing circle's scale at the start of a battle, as the arena worlds of these tests build it.

namespace ember::arena::test {

inline constexpr float kBattleCircle = 75.0f;

}  // namespace ember::arena::test
