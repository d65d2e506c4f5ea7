#pragma once
// Destroys a one-off particle effect's object once the effect has played out. Destroyed means
// gone for good: never put it on the own object of a pooled template (the pool keeps every copy
// it makes; content loading refuses such a template).
#include "platform/runtime/component.h"

namespace ember::units {

class AutoDestroyPS : public Behaviour {
public:
    using Behaviour::Behaviour;

    float timeLeft = 0.0f;  // s the object lives: the effect's duration plus its particles' lifetime

protected:
    void OnCreate() override;
};

}  // namespace ember::units
