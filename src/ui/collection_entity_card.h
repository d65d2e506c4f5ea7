#pragma once
// One card of the collection: a unit's card, locked ("???" and its cover) until a unit of that
// name has stood on the board, then showing the unit's damage and health. Pressing it opens the
// card popup, locked or not.
#include <string>

#include "platform/runtime/component.h"

namespace ember::ui {

class Text;

inline constexpr const char* kLockedCardText = "???";

class CollectionEntityCard : public Behaviour {
public:
    using Behaviour::Behaviour;

    std::string entityName;        // the unit name the card stands for
    std::string infoSprite;        // the large picture of the popup
    std::string cardSprite;        // the card's picture, for the copy that flies to the collection button
    GameObject* lockedPanel = nullptr;
    Text* damageText = nullptr;
    Text* healthText = nullptr;

    /// Unlocked when the unit's name reads 1 in the preferences: its stats, the cover hidden;
    /// otherwise "???" for both and the cover shown.
    void UpdateState();
    /// The card's button: the popup for this unit, as a card already known.
    void OnClick();

protected:
    void OnCreate() override;    // the first button among its own children calls OnClick
    void OnActivate() override;  // UpdateState
};

}  // namespace ember::ui
