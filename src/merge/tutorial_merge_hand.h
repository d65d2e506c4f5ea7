#pragma once
// The hand of the tutorial's merge step, which glides on the screen from one dragon to the other.
//
// STAND-IN: only the two units it points between are kept. Moving the hand over the screen joins
// it with the tutorial.
#include "platform/runtime/component.h"

namespace ember::units { class Entity; }

namespace ember::merge {

class TutorialMergeHand : public Behaviour {
public:
    using Behaviour::Behaviour;

    units::Entity* firstEntity = nullptr;   // borrowed: the unit the hand starts from
    units::Entity* secondEntity = nullptr;  // borrowed: the unit it glides to; none: it stays put

    void SetSecondTarget(units::Entity* ent) { secondEntity = ent; }
};

}  // namespace ember::merge
