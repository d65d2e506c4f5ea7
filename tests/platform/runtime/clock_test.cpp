// The frame clock: how a frame's real length becomes game time and physics steps.
#include "platform/runtime/clock.h"

#include <gtest/gtest.h>

#include "platform/runtime/game_object.h"
#include "support/test_world.h"

namespace ember {
namespace {

int StepsIn(Clock& clock) {
    int steps = 0;
    while (clock.TakePhysicsStep()) ++steps;
    clock.EndPhysicsSteps();
    return steps;
}

TEST(Clock, AFrameIsClampedBeforeItBecomesGameTimeAndPhysicsSteps) {
    struct Case {
        float realSeconds;
        float gameSeconds;
        int steps;
    };
    constexpr Case kCases[] = {
        {0.5f, 0.1f, 5},   // a hitch: at most kMaxFrameTime, so never a burst of steps
        {0.1f, 0.1f, 5},
        {0.04f, 0.04f, 2},
        {0.0f, 0.0f, 0},
        {-0.5f, 0.0f, 0},  // a clock that went backwards moves nothing
    };
    for (const Case& c : kCases) {
        Clock clock;
        clock.BeginFrame(c.realSeconds);
        EXPECT_FLOAT_EQ(clock.DeltaTime(), c.gameSeconds) << c.realSeconds;
        EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), c.gameSeconds) << c.realSeconds;
        EXPECT_EQ(StepsIn(clock), c.steps) << c.realSeconds;
        EXPECT_GE(clock.Time(), 0.0) << c.realSeconds;
    }
}

class StepCounter : public Behaviour {
public:
    using Behaviour::Behaviour;
    int steps = 0;
    void OnPhysicsStep() override { ++steps; }
};

TEST(Clock, TheRuntimeRunsTheStepsOfTheClampedFrame) {
    testing::TestWorld world;
    auto& counter = world.GetScene().CreateObject("counter").AddComponent<StepCounter>();
    world.GetRuntime().RunFrame(0.5f);
    EXPECT_EQ(counter.steps, 5);
    world.GetRuntime().RunFrame(-1.0f);
    EXPECT_EQ(counter.steps, 5);
    EXPECT_FLOAT_EQ(static_cast<float>(world.GetRuntime().GetClock().Time()), 0.1f);
}

}  // namespace
}  // namespace ember
