/*
 * Exercises coroutines hosted by a Behaviour: when they start, what wakes them and what ends them.
 * A test starts a routine on a host component, advances a TestWorld by frames or seconds, and
 * compares the strings or frame numbers the routine recorded with the expected order. The first
 * step runs inside StartRoutine, so entries can exist before any frame has run. Later steps depend
 * on the runtime's clock, whose time scale some tests set to zero to tell game time from frames.
 * Delayed calls by name and by callback are checked against the same clock.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/runtime/game_object.h"
#include "support/test_world.h"

namespace ember {
namespace {

using Trace = std::vector<std::string>;

// Adds nothing to Behaviour; the inherited constructor lets AddComponent build a plain component
// to run routines on.
class Host : public Behaviour {
public:
    using Behaviour::Behaviour;
};

// The trace is held by reference across suspensions, so it must outlive the routine. The last
// frame entry and "end" are written in the same resume, as nothing waits between them.
Routine CountFrames(Trace& trace, int frames) {
    trace.push_back("begin");
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame{};
        trace.push_back("frame " + std::to_string(i + 1));
    }
    trace.push_back("end");
}

// The note is taken by value so that the coroutine owns it; a reference to a temporary string
// would dangle once the first wait suspends.
Routine WaitThenNote(Trace& trace, float seconds, std::string note) {
    co_await WaitGameTime{seconds};
    trace.push_back(std::move(note));
}

Routine Outer(Trace& trace) {
    trace.push_back("outer begins");
    // Awaiting a routine suspends this one until the inner routine returns, so "outer ends" cannot
    // come before the inner "end".
    co_await CountFrames(trace, 2);
    trace.push_back("outer ends");
}

struct RoutineWorld {
    // Member order matters: the trace is declared before the world and so destroyed after it, and
    // the world must exist before the object and host references are initialised from it.
    Trace trace;
    testing::TestWorld world;
    GameObject& object = world.GetScene().CreateObject("host");
    Host& host = object.AddComponent<Host>();
};

TEST(Routines, TheFirstStepRunsInsideTheStartCall) {
    RoutineWorld w;
    const RoutineHandle handle = w.host.StartRoutine(CountFrames(w.trace, 2));
    // No frame has run yet, so "begin" can only come from the start call itself.
    EXPECT_EQ(w.trace, Trace{"begin"});
    EXPECT_TRUE(w.world.GetRuntime().Routines().IsRunning(handle));
    w.world.Frames(2);
    EXPECT_EQ(w.trace, (Trace{"begin", "frame 1", "frame 2", "end"}));
    EXPECT_FALSE(w.world.GetRuntime().Routines().IsRunning(handle));
}

TEST(Routines, NestedRoutinesRunToTheirEndBeforeTheCallerGoesOn) {
    RoutineWorld w;
    w.host.StartRoutine(Outer(w.trace));
    w.world.Frames(3);
    EXPECT_EQ(w.trace, (Trace{"outer begins", "begin", "frame 1", "frame 2", "end", "outer ends"}));
}

TEST(Routines, TimedWaitsFollowGameTimeAndAZeroTimeScaleHoldsThem) {
    RoutineWorld w;
    w.host.StartRoutine(WaitThenNote(w.trace, 0.5f, "half a second"));
    w.world.Frames(29);  // 0.483 s
    EXPECT_TRUE(w.trace.empty());
    w.world.GetRuntime().GetClock().SetTimeScale(0.0f);
    w.world.Seconds(2.0);
    EXPECT_TRUE(w.trace.empty()) << "frozen time never reaches the wake time";
    w.world.GetRuntime().GetClock().SetTimeScale(1.0f);
    // Game time stood at 29/60 s through the frozen stretch, so one more frame brings it to 30/60
    // = 0.5 s and wakes the routine.
    w.world.Frames(1);
    EXPECT_EQ(w.trace, Trace{"half a second"});
}

TEST(Routines, PhysicsStepWaitsStopWhileTimeStandsStill) {
    RoutineWorld w;
    int steps = 0;
    auto countSteps = [&]() -> Routine {
        // The loop has no exit, so the counter rises by one for each physics step for as long as
        // the routine is hosted.
        for (;;) {
            co_await NextPhysicsStep{};
            ++steps;
        }
    };
    w.host.StartRoutine(countSteps());
    w.world.Seconds(1.0);
    EXPECT_EQ(steps, 50);  // 1 s / 0.02 s
    w.world.GetRuntime().GetClock().SetTimeScale(0.0f);
    w.world.Seconds(1.0);
    EXPECT_EQ(steps, 50);
}

TEST(Routines, DeactivatingTheHostEndsItsRoutinesAndTheyDoNotComeBack) {
    RoutineWorld w;
    w.host.StartRoutine(CountFrames(w.trace, 5));
    w.world.Frames(1);
    w.object.SetActive(false);
    // Switching the object on again must not revive the routine, which would otherwise add "frame
    // 2" and later entries.
    w.object.SetActive(true);
    w.world.Frames(5);
    EXPECT_EQ(w.trace, (Trace{"begin", "frame 1"}));
    EXPECT_EQ(w.world.GetRuntime().Routines().RunningCount(), 0u);
}

TEST(Routines, ARoutineMayDeactivateItsOwnHost) {
    RoutineWorld w;
    auto selfStopping = [&]() -> Routine {
        co_await NextFrame{};
        w.trace.push_back("switching off");
        // The routine is executing while its host goes inactive, so the current step runs on to
        // its next wait and only then is the routine dropped; "never" is not reached.
        w.object.SetActive(false);
        w.trace.push_back("still finishing this step");
        co_await NextFrame{};
        w.trace.push_back("never");
    };
    w.host.StartRoutine(selfStopping());
    w.world.Frames(3);
    EXPECT_EQ(w.trace, (Trace{"switching off", "still finishing this step"}));
}

TEST(Routines, ARoutineMadeByOneObjectRunsOnTheObjectThatStartsIt) {
    RoutineWorld w;
    GameObject& other = w.world.GetScene().CreateObject("other");
    Host& otherHost = other.AddComponent<Host>();
    otherHost.StartRoutine(CountFrames(w.trace, 3));  // made here, hosted by the other
    w.object.SetActive(false);                        // the maker going away changes nothing
    w.world.Frames(3);
    EXPECT_EQ(w.trace.back(), "end");
}

TEST(Routines, StopAllAndStopOneEndOnlyWhatTheyName) {
    RoutineWorld w;
    Trace second;
    const RoutineHandle first = w.host.StartRoutine(CountFrames(w.trace, 3));
    w.host.StartRoutine(CountFrames(second, 3));
    // The first step already ran in StartRoutine, so stopping now leaves "begin" in the trace and
    // prevents the rest.
    w.host.StopRoutine(first);
    w.world.Frames(3);
    EXPECT_EQ(w.trace, Trace{"begin"});
    EXPECT_EQ(second.back(), "end");
    w.host.StartRoutine(CountFrames(w.trace, 3));
    // The routine just started has already written a second "begin"; the one tracing into second
    // finished earlier and is unaffected.
    w.host.StopAllRoutines();
    w.world.Frames(3);
    EXPECT_EQ(w.trace, (Trace{"begin", "begin"}));
}

TEST(Routines, EndOfFrameWaitsResumeLaterInTheSameFrame) {
    RoutineWorld w;
    std::vector<std::int64_t> frames;
    auto atEnd = [&]() -> Routine {
        for (int i = 0; i < 3; ++i) {
            co_await EndOfFrame{};
            frames.push_back(w.world.GetRuntime().GetClock().FrameCount());
        }
    };
    w.world.Frames(1);
    w.host.StartRoutine(atEnd());  // started between frames: first resumes at the end of frame 2
    w.world.Frames(3);
    // Each new wait must hold until the next frame's end; resuming again within the same frame
    // would record 2 more than once.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{2, 3, 4}));
}

// Starts a routine from its frame update, once, that waits for the end of the frame.
class EndOfFrameFromUpdate : public Behaviour {
public:
    using Behaviour::Behaviour;
    std::int64_t startedIn = 0;
    std::int64_t resumedIn = 0;
    void OnFrame() override {
        // Zero stands for not started, which limits the behaviour to one routine however many
        // frames run.
        if (startedIn != 0) return;
        startedIn = GetRuntime().GetClock().FrameCount();
        StartRoutine(WaitForTheEnd());
    }

private:
    Routine WaitForTheEnd() {
        co_await EndOfFrame{};
        resumedIn = GetRuntime().GetClock().FrameCount();
    }
};

TEST(Routines, AnEndOfFrameWaitBegunInAFrameUpdateResumesAtTheEndOfThatFrame) {
    testing::TestWorld world;
    // Runs a frame first, so the update under test sees a frame count above zero and startedIn can
    // be told from its initial value.
    world.Frames(1);
    auto& behaviour = world.GetScene().CreateObject("host").AddComponent<EndOfFrameFromUpdate>();
    world.Frames(1);
    ASSERT_NE(behaviour.startedIn, 0);
    EXPECT_EQ(behaviour.resumedIn, behaviour.startedIn);
}

TEST(Routines, WaitUntilResumesTheFrameItsConditionHolds) {
    RoutineWorld w;
    bool open = false;
    // A named closure: a coroutine lambda's captures live in the closure, which must outlive it.
    auto waitForOpen = [&]() -> Routine {
        co_await WaitUntil{[&] { return open; }};
        w.trace.push_back("opened");
    };
    w.host.StartRoutine(waitForOpen());
    w.world.Frames(5);
    EXPECT_TRUE(w.trace.empty());
    // The condition captures this flag by reference, so the change is seen when the next frame
    // evaluates it.
    open = true;
    w.world.Frames(1);
    EXPECT_EQ(w.trace, Trace{"opened"});
}

TEST(Routines, DelayedCallsByNameAndByCallbackUseTheGameClock) {
    RoutineWorld w;
    w.host.DefineOperation("DisableObject", [&] { w.trace.push_back("DisableObject"); });
    w.host.Invoke("DisableObject", 2.0f);
    w.host.CallLater(1.0f, [&] { w.trace.push_back("callback"); });
    EXPECT_TRUE(w.host.IsInvoking("DisableObject"));
    w.world.Seconds(1.5);
    EXPECT_EQ(w.trace, Trace{"callback"});
    w.world.GetRuntime().GetClock().SetTimeScale(0.0f);
    w.world.Seconds(5.0);
    EXPECT_EQ(w.trace, Trace{"callback"});
    w.world.GetRuntime().GetClock().SetTimeScale(1.0f);
    // Game time stopped at 1.5 s during the freeze, so 0.6 s more reaches 2.1 s and passes the 2 s
    // delay.
    w.world.Seconds(0.6);
    EXPECT_EQ(w.trace, (Trace{"callback", "DisableObject"}));
    EXPECT_FALSE(w.host.IsInvoking("DisableObject"));

    // The operation stays defined after it has run, so it can be scheduled again; the cancelled
    // call must leave the trace at two entries.
    w.host.Invoke("DisableObject", 0.1f);
    w.host.CancelInvoke("DisableObject");
    w.world.Seconds(0.5);
    EXPECT_EQ(w.trace.size(), 2u);
}

TEST(Routines, AnUnknownOperationIsLoggedNotCalled) {
    RoutineWorld w;
    // The capture has to exist before the call, since it is what the logged message is read back
    // from.
    log::LogCapture capture;
    EXPECT_FALSE(w.host.CallOperation("Missing"));
    EXPECT_TRUE(capture.Contains("has no operation Missing"));
}

}  // namespace
}  // namespace ember
