#pragma once
// What units announce to the folders above them: an enemy unit fell (the battle pays for it) and
// the pointer's press, drag and release on a unit (the board's drag gesture). One per scene; the
// scene subscribes the board and the game controller. A scene without it (units under test)
// hears nothing.
#include "core/event.h"
#include "core/singleton.h"

namespace ember {
struct PointerEvent;
}

namespace ember::units {

class Entity;

class UnitEvents : public core::Singleton<UnitEvents> {
public:
    using Singleton::Singleton;

    core::Event<Entity&> enemyFell;  // an enemy unit died in a way that pays (not cleared away)
    core::Event<Entity&, const PointerEvent&> pressed;
    core::Event<Entity&, const PointerEvent&> dragged;
    core::Event<Entity&, const PointerEvent&> released;
};

}  // namespace ember::units
