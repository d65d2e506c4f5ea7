#pragma once
// The idle variants of archers and mages: half of the time a unit starts blending its idle pose
// ("IdleState", 0.25 per variant) towards a randomly chosen variant, slowly enough that the change
// reads as a shift of weight rather than a new animation.
#include <cstdint>
#include <string_view>

#include "platform/runtime/routine.h"

namespace ember::units {

class Entity;

inline constexpr std::string_view kIdleStateParameter = "IdleState";
inline constexpr float kIdleVariantStep = 0.25f;   // "IdleState" between two neighbouring variants
inline constexpr float kIdleBlendRate = 0.05f;     // "IdleState" per second: 0.25 takes 5 s
inline constexpr float kIdleChangeChance = 50.0f;  // percent of calls that pick a variant

/// Rolls the dice and, on a hit, starts the blend on `unit` towards variant k × 0.25 with k drawn
/// from [0, idleAnimationCount) (0 when the count is 0 or less).
void ChangeIdleState(Entity& unit, std::int32_t idleAnimationCount);

/// Moves "IdleState" of the unit's animation towards `target` by at most Δt × 0.05 each physics
/// step (the first move at once) and ends on the target.
Routine BlendIdleState(Entity& unit, float target);

}  // namespace ember::units
