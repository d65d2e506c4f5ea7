/*
 * Runs an AnimationController on a scene object and checks that the events of its clip reach
 * operations that another component of the same object has defined by name. The trigger is set
 * before any frame runs; the world's frames then carry the clock through Attack and back to Idle.
 */
#include <gtest/gtest.h>

#include "platform/anim/animation_controller.h"
#include "platform/runtime/game_object.h"
#include "support/test_world.h"

namespace ember::anim {
namespace {

std::shared_ptr<const AnimatorDesc> UnitDesc() {
    auto desc = std::make_shared<AnimatorDesc>();
    // Attack hits halfway, at 0.4 s, and reports its end at 0.8 s, exactly where the exit to Idle
    // is due, so that last event must not be lost to the change of state.
    desc->states = {{.name = "Idle", .length = 1.0f, .loops = true},
                    {.name = "Attack", .length = 0.8f, .loops = false,
                     .events = {{.time = 0.4f, .operation = "AttackVFX"}, {.time = 0.8f, .operation = "AttackAnimationEnd"}}}};
    desc->transitions = {{.from = std::string(kAnyState), .trigger = "Attack", .to = "Attack"}};
    desc->exits = {{.from = "Attack", .to = "Idle"}};
    return desc;
}

// Counts calls, so a repeated event shows up as clearly as a missing one.
class Unit : public Behaviour {
public:
    explicit Unit(GameObject& object) : Behaviour(object) {
        DefineOperation("AttackVFX", [this] { ++hits; });
        DefineOperation("AttackAnimationEnd", [this] { ++ends; });
    }
    int hits = 0;
    int ends = 0;
};

TEST(AnimationController, EventsCallTheObjectsNamedOperationsOnceAtTheirTime) {
    testing::TestWorld world;
    GameObject& object = world.GetScene().CreateObject("unit");
    auto& unit = object.AddComponent<Unit>();
    auto& controller = object.AddComponent<AnimationController>(UnitDesc());
    controller.SetTrigger("Attack");
    world.Frames(23);  // 0.383 s: before the hit
    EXPECT_EQ(unit.hits, 0);
    // 25 frames make 0.417 s, just past the hit at 0.4 s.
    world.Frames(2);
    EXPECT_EQ(unit.hits, 1);
    // 55 frames make 0.917 s, so Idle has been playing for about 0.117 s.
    world.Frames(30);  // past the end: back to Idle, no second hit without a new trigger
    EXPECT_EQ(unit.hits, 1);
    EXPECT_EQ(unit.ends, 1);
    EXPECT_EQ(controller.CurrentState(), "Idle");
}

}  // namespace
}  // namespace ember::anim
