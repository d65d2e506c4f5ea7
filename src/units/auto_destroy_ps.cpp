/*
 * Measures the particle effect once at creation and schedules the object's destruction; without an
 * effect the delay is zero.
 */
#include "units/auto_destroy_ps.h"

#include "platform/runtime/game_object.h"
#include "platform/visual/particle_effect.h"

namespace ember::units {

void AutoDestroyPS::OnCreate() {
    const auto* effect = Object().GetComponent<ParticleEffect>();
    timeLeft = effect != nullptr ? effect->Duration() + effect->StartLifetime() : 0.0f;
    CallLater(timeLeft, [this] { Object().Destroy(); });
}

}  // namespace ember::units
