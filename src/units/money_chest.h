#pragma once
// A money chest: a unit with health and no damage that the player's army breaks open for money.
// Its payout is rolled each time the pool hands it out. Broken, it shows a separate money display
// (its own object and animations) until the chest panel pays it and closes it.
#include <cstdint>

#include "units/entity.h"

namespace ember::units {

inline constexpr float kChestCloseSeconds = 2.0f;  // s from "Close" on the display to hiding the chest

class MoneyChest : public Entity {
public:
    explicit MoneyChest(GameObject& object);

    anim::AnimationController* moneyChest = nullptr;  // borrowed: the money display's animations
    std::int32_t minMoneyCount = 0;                    // lowest payout
    std::int32_t maxMoneyCount = 0;                    // payout bound, exclusive
    std::int32_t currentMoneyCount = 0;                // this chest's payout, rolled on activation

    /// Shows the money display; the chest's own animations call it.
    void SpawnMoneyChest();
    /// Closes the money display and hides the chest 2 s later (the chest panel, once paid).
    void DisableMoneyChest();
    /// Hides the chest (it goes back to the pool).
    void DisableObject();

    void AttackVFX() override;
    void OnStart() override;

protected:
    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace ember::units
