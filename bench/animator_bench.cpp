/*
 * Times one physics step of animation for 120 units. Each animator is asked to attack and then
 * advanced by 0.02 s, and a callback counts the events it reports. The state description is built
 * once, before the timed loop, and animator state carries over between iterations, so the steps
 * follow on from each other.
 */
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/anim/animator.h"

namespace {

constexpr int kUnitsInABigBattle = 120;  // both armies of a late level
constexpr float kPhysicsStep = 0.02f;    // s

std::shared_ptr<const ember::anim::AnimatorDesc> UnitDesc() {
    using namespace ember::anim;
    // Attack takes 0.5 s, or 25 steps of 0.02 s, and its transitions start only from Idle and
    // Move, with an exit back to Idle.
    return std::make_shared<const AnimatorDesc>(AnimatorDesc{
        .states = {{.name = "Idle", .length = 1.0f, .loops = true},
                   {.name = "Move", .length = 0.5f, .loops = true},
                   {.name = "Attack", .length = 0.5f, .events = {{0.2f, "AttackVFX"}, {0.5f, "AttackAnimationEnd"}}},
                   {.name = "Death", .length = 1.0f, .events = {{1.0f, "DeathDisableEntity"}}}},
        .transitions = {{.trigger = "Die", .to = "Death"},
                        {.trigger = "Idle", .to = "Idle"},
                        {.trigger = "Move", .to = "Move"},
                        {.from = "Idle", .trigger = "Attack", .to = "Attack"},
                        {.from = "Move", .trigger = "Attack", .to = "Attack"}},
        .exits = {{.from = "Attack", .to = "Idle"}},
        .defaultState = "Idle",
    });
}

}  // namespace

// One physics step of a full arena: every unit asks to attack and its animator advances.
static void AnimatorStepOfABattle(benchmark::State& state) {
    const auto desc = UnitDesc();
    std::vector<ember::anim::Animator> animators(kUnitsInABigBattle, ember::anim::Animator(desc));
    int events = 0;
    for (auto _ : state) {
        for (ember::anim::Animator& animator : animators) {
            animator.SetTrigger("Attack");
            animator.Advance(kPhysicsStep, [&](std::string_view) { ++events; });
        }
    }
    // Using the total keeps the compiler from discarding the counting.
    benchmark::DoNotOptimize(events);
}
BENCHMARK(AnimatorStepOfABattle);
