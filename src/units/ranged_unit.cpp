/*
 * Gives ranged units their shared shot and their idle changes, one tried at start and more
 * whenever the named operation runs.
 */
#include "units/ranged_unit.h"

#include "platform/runtime/transform.h"
#include "units/idle_variation.h"
#include "units/projectile_launch.h"

namespace ember::units {

RangedUnit::RangedUnit(GameObject& object) : Entity(object) {
    DefineOperation("ChangeIdleState", [this] { ChangeIdleState(); });
}

void RangedUnit::OnStart() { ChangeIdleState(); }

// The qualifier reaches the free function; the bare name would find this member, which takes no
// arguments.
void RangedUnit::ChangeIdleState() { units::ChangeIdleState(*this, idleAnimationCount); }

void RangedUnit::ShootTurned(const glm::quat& rotation) {
    Hit();
    if (projectileAnchor != nullptr) LaunchProjectile(projectileTemplate, projectileAnchor->Position(), rotation);
}

}  // namespace ember::units
