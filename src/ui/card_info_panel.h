#pragma once
// The card popup of the collection. So far only its object matters: while the popup is shown the
// board ignores presses on units. Filling it with a unit's picture and stats joins it with the
// collection.
#include "platform/runtime/component.h"

namespace ember::ui {

class CardInfoPanel : public Behaviour {
public:
    using Behaviour::Behaviour;
};

}  // namespace ember::ui
