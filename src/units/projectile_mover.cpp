/*
 * Advances the projectile by speed times elapsed time in each physics step: at 15 m/s, a 0.02 s
 * step covers 0.3 m.
 */
#include "units/projectile_mover.h"

#include "platform/runtime/runtime.h"
#include "platform/runtime/transform.h"

namespace ember::units {

void ProjectileMover::OnCreate() { tr = &GetTransform(); }

void ProjectileMover::OnPhysicsStep() {
    if (speed == 0.0f) return;
    tr->SetPosition(tr->Position() + tr->Forward() * speed * GetRuntime().GetClock().DeltaTime());
}

}  // namespace ember::units
