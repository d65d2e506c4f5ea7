#include "units/projectile_launch.h"

#include "core/object_pooling.h"
#include "platform/runtime/game_object.h"

namespace ember::units {

void LaunchProjectile(std::string_view projectileTemplate, glm::vec3 position, glm::quat rotation) {
    GameObject* projectile = core::ObjectPooling::Instante->GetObject(projectileTemplate, true);
    if (projectile == nullptr) return;
    // Rotation first, then position: the order the attack effects have always set them in.
    projectile->GetTransform().SetRotation(rotation);
    projectile->GetTransform().SetPosition(position);
}

}  // namespace ember::units
