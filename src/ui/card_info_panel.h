#pragma once
// The card popup: a unit's picture with its damage and health, opened from a card of the collection
// ("OK") or by the board when a unit of a new name first stands on it ("Get it!", with the new-card
// heading). The screen controller opens and closes it (UIController::ShowCardInfo, CloseCardInfo).
#include <cstdint>
#include <string>

#include "platform/runtime/component.h"

namespace ember::ui {

class Image;
class Text;

inline constexpr const char* kNewCardButtonText = "Get it!";
inline constexpr const char* kKnownCardButtonText = "OK";

class CardInfoPanel : public Behaviour {
public:
    using Behaviour::Behaviour;

    GameObject* newCardTitle = nullptr;  // the new-card heading; shown means the popup shows a new card
    Image* infoImg = nullptr;            // the unit's picture; it sits lower while the heading shows
    Text* buttonText = nullptr;
    Text* damageText = nullptr;
    Text* healthText = nullptr;
    Text* nameText = nullptr;            // what the unit is: "LEVEL 3 DRAGON"
    std::string _name;                   // the unit name now shown

    /// Fills the popup with unit `_name`: its base stats from the pool's template, `infoSprite` and
    /// the look of a new card or of one opened from the collection. Stats of a name the pool does
    /// not know are left as they were.
    void ShowInfo(const std::string& _name, const std::string& infoSprite, bool isNewCard);
};

/// A unit name as a player reads it: "DragonLVL3" is "LEVEL 3 DRAGON"; other names stay as they are.
std::string UnitTitle(const std::string& name);

/// The base damage and health of unit `name`, read from an inactive pooled copy without activating
/// it; false when the pool has no such unit.
bool ReadUnitStats(const std::string& name, std::int32_t& damage, std::int32_t& health);

}  // namespace ember::ui
