#pragma once
// The balance on the battle HUD: the coins from kills and chests fly to its coin, and its number
// counts up as each one lands (it follows the wallet's shown balance, which a coin raises when it
// arrives).
#include "platform/runtime/component.h"

namespace ember::ui {

class MoneyLabel;

class BattleBalance : public Behaviour {
public:
    using Behaviour::Behaviour;

    MoneyLabel* label = nullptr;  // borrowed: on this object or under it

protected:
    void OnFrame() override;
};

}  // namespace ember::ui
