/*
 * Takes a chest from activation, where the payout is rolled, through showing the money display to
 * the delayed deactivation that hides both objects.
 */
#include "units/money_chest.h"

#include "platform/anim/animation_controller.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"

namespace ember::units {

MoneyChest::MoneyChest(GameObject& object) : Entity(object) {
    DefineOperation("SpawnMoneyChest", [this] { SpawnMoneyChest(); });
    DefineOperation("DisableObject", [this] { DisableObject(); });
}

void MoneyChest::OnStart() { entityType = EntityType::MoneyChest; }

void MoneyChest::OnActivate() {
    Entity::OnActivate();
    // The upper bound is exclusive: 10 and 20 roll 10 to 19.
    currentMoneyCount = GetRuntime().GetRandom().Range(static_cast<int>(minMoneyCount), static_cast<int>(maxMoneyCount));
}

void MoneyChest::OnDeactivate() {
    // Hiding the display together with the chest keeps it from staying on screen when the chest
    // goes back to the pool.
    if (moneyChest != nullptr) moneyChest->Object().SetActive(false);
}

// A chest deals no damage, but the hit still clears a dead target like every unit's.
void MoneyChest::AttackVFX() { Hit(); }

void MoneyChest::SpawnMoneyChest() {
    if (moneyChest != nullptr) moneyChest->Object().SetActive(true);
}

void MoneyChest::DisableMoneyChest() {
    if (moneyChest != nullptr) moneyChest->SetTrigger("Close");
    // The name must match the operation registered in the constructor.
    Invoke("DisableObject", kChestCloseSeconds);
}

void MoneyChest::DisableObject() { Object().SetActive(false); }

}  // namespace ember::units
