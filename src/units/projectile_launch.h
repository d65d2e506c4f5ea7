#pragma once
// Shows a projectile: a pooled object placed where an attack starts. Projectiles carry no
// damage (the hit has landed already) and hide themselves at the end of their flight.
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ember::units {

/// Takes an active copy of `projectileTemplate` from the pool and turns and places it. An
/// unknown name is logged by the pool and shows nothing.
void LaunchProjectile(std::string_view projectileTemplate, glm::vec3 position, glm::quat rotation);

}  // namespace ember::units
