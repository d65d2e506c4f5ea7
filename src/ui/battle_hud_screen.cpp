/*
 * Takes a target indicator from the object pool, hangs it under the battle panel and initialises
 * it for a zone, choosing the chest kind from the units that zone holds.
 */
#include "ui/battle_hud_screen.h"

#include <algorithm>

#include "arena/entity_zone.h"
#include "arena/entity_zone_target_indicator.h"
#include "core/object_pooling.h"
#include "platform/camera/camera.h"
#include "platform/runtime/game_object.h"
#include "units/money_chest.h"

namespace ember::ui {
namespace {

// One chest among the units is enough. Null entries are skipped, and an empty list gives false.
bool HoldsMoneyChest(const arena::EntityZone& zone) {
    return std::any_of(zone.allEntity.begin(), zone.allEntity.end(), [](const units::Entity* unit) {
        return unit != nullptr && unit->entityType == units::EntityType::MoneyChest;
    });
}

}  // namespace

arena::EntityZoneTargetIndicator* BattleHudScreen::AddTargetIndicator(Runtime& runtime, arena::EntityZone& target,
                                                                      bool playerIndicator) {
    // For the player's indicator the first test already decides, so the units are not searched.
    const bool isChestIndicator = !playerIndicator && HoldsMoneyChest(target);
    GameObject* object =
        core::ObjectPooling::Instante->GetObject(playerIndicator ? kPlayerIndicatorName : kEnemyIndicatorName, true);
    if (object == nullptr) return nullptr;
    // Without a panel the indicator's parent is left as it is.
    if (inGamePanel != nullptr) object->GetTransform().SetParent(&inGamePanel->GetTransform(), false);
    auto* indicator = object->GetComponent<arena::EntityZoneTargetIndicator>();
    if (indicator == nullptr) return nullptr;
    indicator->InitialiseTargetIndicator(&target, camera::Camera::Main(runtime), OverlayCanvas, isChestIndicator);
    return indicator;
}

}  // namespace ember::ui
