/*
 * Draws an idle variant by chance and hands the easing to a routine on the unit, which moves the
 * animation parameter one physics step at a time.
 */
#include "units/idle_variation.h"

#include "platform/anim/animation_controller.h"
#include "platform/math/rotation.h"
#include "platform/runtime/runtime.h"
#include "units/entity.h"

namespace ember::units {

void ChangeIdleState(Entity& unit, std::int32_t idleAnimationCount) {
    Random& random = unit.GetRuntime().GetRandom();
    if (random.Range(0.0f, 100.0f) < kIdleChangeChance) return;
    // The upper bound is exclusive: a count of 4 draws 0 to 3, giving targets 0, 0.25, 0.5 or
    // 0.75.
    const int variant = random.Range(0, static_cast<int>(idleAnimationCount));
    unit.StartRoutine(BlendIdleState(unit, static_cast<float>(variant) * kIdleVariantStep));
}

Routine BlendIdleState(Entity& unit, float target) {
    if (unit.anim == nullptr) co_return;
    float value = unit.anim->GetFloat(kIdleStateParameter);
    while (true) {
        value = math::MoveTowards(value, target, unit.GetRuntime().GetClock().DeltaTime() * kIdleBlendRate);
        unit.anim->SetFloat(kIdleStateParameter, value);
        if (value == target) co_return;
        co_await NextPhysicsStep{};
    }
}

}  // namespace ember::units
