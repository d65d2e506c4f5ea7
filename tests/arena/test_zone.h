#pragma once
// A zone for tests: it walks at a set pace (the player's and the bots' zones set their own) and
// counts how often each side of a fight ending reached it.
#include "arena/entity_zone.h"

namespace ember::arena {

class TestZone : public EntityZone {
public:
    using EntityZone::EntityZone;

    float walkSpeed = 4.0f;  // m/s, a bot zone's pace
    int wins = 0;
    int losses = 0;

    void SetEntitySpeed() override { mainSpeed = walkSpeed; }
    void WinFight() override {
        EntityZone::WinFight();
        ++wins;
    }
    void LoseFight() override {
        EntityZone::LoseFight();
        ++losses;
    }
};

}  // namespace ember::arena
