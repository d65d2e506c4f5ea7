/*
 * Records the callbacks of behaviours as strings in a shared trace and compares the trace with the
 * expected order. Tracer and PhaseProbe do the recording, one for a behaviour's moments and the
 * other for resumed routines; a TestWorld supplies the scene and advances it by whole frames.
 * Tests clear the trace after their setup, so that a comparison sees just the step under test.
 * Several results depend on how many frames have run, because physics steps fall due every 0.02 s
 * while a frame lasts 1/60 s.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/game_object.h"
#include "support/test_world.h"

namespace ember {
namespace {

using Trace = std::vector<std::string>;

// Writes "<name>.<moment>" for every moment it sees.
class Tracer : public Behaviour {
public:
    // Keeps a reference to the trace, so the trace has to live longer than the object carrying
    // this behaviour.
    Tracer(GameObject& object, Trace& trace, std::string name)
        : Behaviour(object), trace_(trace), name_(std::move(name)) {}
    void OnCreate() override { Note("create"); }
    void OnActivate() override { Note("activate"); }
    void OnDeactivate() override { Note("deactivate"); }
    void OnStart() override { Note("start"); }
    void OnPhysicsStep() override { Note("physics"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnDestroy() override { Note("destroy"); }

    std::function<void()> onFrame;

private:
    // The name prefix keeps several tracers apart in one trace, as in "a1.create".
    void Note(const char* moment) { trace_.push_back(name_ + "." + moment); }
    Trace& trace_;
    std::string name_;
};

// Records which routine waits resumed, to show the phases of a frame.
class PhaseProbe : public Behaviour {
public:
    PhaseProbe(GameObject& object, Trace& trace) : Behaviour(object), trace_(trace) {}
    // Starting a routine adds nothing to the trace by itself: each label is written after the wait
    // in front of it has been resumed.
    void OnStart() override {
        StartRoutine(Watch<NextFrame>("next-frame"));
        StartRoutine(Watch<EndOfFrame>("end-of-frame"));
        StartRoutine(Watch<NextPhysicsStep>("physics-wait"));
    }
    void OnPhysicsStep() override { trace_.push_back("physics"); }
    void OnFrame() override { trace_.push_back("frame"); }
    void OnLateFrame() override { trace_.push_back("late"); }

private:
    // The wait type is a template parameter, so one body serves all three waits. The label is
    // taken by value because a coroutine keeps its parameters in its own frame; a reference to the
    // temporary string would dangle after the first wait.
    template <typename Wait>
    Routine Watch(std::string label) {
        // The routine has no end of its own, so it reports again each time its phase comes round.
        for (;;) {
            co_await Wait{};
            trace_.push_back(label);
        }
    }
    Trace& trace_;
};

TEST(Moments, OneFrameRunsItsPhasesInOrder) {
    Trace trace;  // outlives the world, whose teardown still reports moments
    testing::TestWorld world;
    world.GetScene().CreateObject("probe").AddComponent<PhaseProbe>(trace);
    world.Frames(2);  // the first frame at 1/60 s holds no physics step: 0.0167 < 0.02
    trace.clear();
    world.Frames(1);  // 2/60 → 3/60 s: exactly one step falls due (at 0.04 s)
    // Each kind of wait resumes right after the callbacks of its phase: physics waits after
    // OnPhysicsStep, next-frame waits after OnFrame, end-of-frame waits after OnLateFrame.
    EXPECT_EQ(trace, (Trace{"physics", "physics-wait", "frame", "next-frame", "late", "end-of-frame"}));
}

TEST(Moments, CreationAndActivationCascadeDownTheHierarchyInChildOrder) {
    Trace trace;  // outlives the world, whose teardown still reports moments
    testing::TestWorld world;
    GameObject& root = world.GetScene().CreateObject("root");
    // Switched off before any component is added, which holds back creation for the whole tree
    // until the root is activated.
    root.SetActive(false);
    GameObject& a = world.GetScene().CreateObject("a", &root);
    GameObject& b = world.GetScene().CreateObject("b", &root);
    GameObject& a1 = world.GetScene().CreateObject("a1", &a);
    root.AddComponent<Tracer>(trace, "root");
    // Added before a1's tracer on purpose: the trace below still has a1 first, so the order comes
    // from the hierarchy and not from when components were added.
    b.AddComponent<Tracer>(trace, "b");
    a1.AddComponent<Tracer>(trace, "a1");
    EXPECT_TRUE(trace.empty()) << "nothing is created on an inactive object";

    root.SetActive(true);
    // Depth first, with each object created and activated before its children are visited. The
    // object a has no tracer and so leaves no entry.
    EXPECT_EQ(trace, (Trace{"root.create", "root.activate", "a1.create", "a1.activate", "b.create",
                            "b.activate"}));
    trace.clear();
    a.SetActive(false);
    EXPECT_EQ(trace, Trace{"a1.deactivate"});
    // Two separate states: a1's own switch is still on, but an inactive parent makes it inactive
    // in the hierarchy.
    EXPECT_FALSE(a1.ActiveInHierarchy());
    EXPECT_TRUE(a1.ActiveSelf());
    trace.clear();
    root.SetActive(false);
    EXPECT_EQ(trace, (Trace{"root.deactivate", "b.deactivate"})) << "a1 was inactive already";
    trace.clear();
    // The object a was switched off itself, so activating the root does not reach a1.
    root.SetActive(true);
    EXPECT_EQ(trace, (Trace{"root.activate", "b.activate"})) << "creation runs once only";
}

TEST(Moments, StartRunsOnceBeforeTheFirstUpdateWhicheverKindComesFirst) {
    Trace trace;  // outlives the world, whose teardown still reports moments
    testing::TestWorld world;
    // Brings time to 2/60 s, so the next frame reaches 0.05 s and passes the step due at 0.04 s.
    world.Frames(2);
    auto& tracer = world.GetScene().CreateObject("late-comer").AddComponent<Tracer>(trace, "t");
    // Drops the create and activate entries, which an active object reports as soon as the
    // component is added.
    trace.clear();
    world.Frames(1);  // this frame holds a physics step, which comes before the frame update
    EXPECT_EQ(trace, (Trace{"t.start", "t.physics", "t.frame", "t.late"}));
    trace.clear();
    tracer.SetEnabled(false);
    tracer.SetEnabled(true);
    world.Frames(1);  // 0.0667 s: a step at 0.06 s
    // Switching off and on again repeats deactivate and activate but not start.
    EXPECT_EQ(trace, (Trace{"t.deactivate", "t.activate", "t.physics", "t.frame", "t.late"}));
}

TEST(Moments, ABehaviourSwitchedOnDuringAPhysicsStepStartsBeforeItsFirstUpdate) {
    Trace trace;  // outlives the world, whose teardown still reports moments
    testing::TestWorld world;
    GameObject& sleeper = world.GetScene().CreateObject("sleeper");
    sleeper.SetActive(false);
    sleeper.AddComponent<Tracer>(trace, "s");

    class Waker : public Behaviour {
    public:
        Waker(GameObject& object, GameObject& target) : Behaviour(object), target_(target) {}
        // Activation happens in the middle of a physics step. The first step falls in the second
        // frame, at 0.033 s, so three frames leave time for the sleeper's frame update.
        void OnPhysicsStep() override { target_.SetActive(true); }
        GameObject& target_;
    };
    world.GetScene().CreateObject("waker").AddComponent<Waker>(sleeper);
    world.Frames(3);
    // Guards the fixed indices below. The first three entries are pinned in order, while the frame
    // update merely has to appear somewhere.
    ASSERT_GE(trace.size(), 4u);
    EXPECT_EQ(trace[0], "s.create");
    EXPECT_EQ(trace[1], "s.activate");
    EXPECT_EQ(trace[2], "s.start");
    EXPECT_NE(std::find(trace.begin(), trace.end(), "s.frame"), trace.end());
}

TEST(Moments, DestroyRunsAtTheEndOfTheFrameAndTakesTheChildren) {
    Trace trace;  // outlives the world, whose teardown still reports moments
    testing::TestWorld world;
    GameObject& parent = world.GetScene().CreateObject("parent");
    world.GetScene().CreateObject("child", &parent).AddComponent<Tracer>(trace, "child");
    // Counts are compared as a difference, so other objects in the scene do not matter. Destroying
    // the parent removes two: itself and its child.
    const std::size_t before = world.GetScene().ObjectCount();
    parent.Destroy();
    EXPECT_EQ(world.GetScene().ObjectCount(), before) << "still there until the frame ends";
    trace.clear();
    world.Frames(1);
    // Nothing may be reported for the child after its destruction.
    EXPECT_EQ(trace.back(), "child.destroy");
    EXPECT_EQ(world.GetScene().ObjectCount(), before - 2);
    EXPECT_EQ(world.GetRuntime().FindActive("child"), nullptr);
}

TEST(Moments, ComponentsAreFoundByTypeOnTheObjectAndAmongItsChildren) {
    Trace trace;  // outlives the world, whose teardown still reports moments
    testing::TestWorld world;
    GameObject& root = world.GetScene().CreateObject("root");
    GameObject& hidden = world.GetScene().CreateObject("hidden", &root);
    GameObject& shown = world.GetScene().CreateObject("shown", &root);
    auto& inHidden = hidden.AddComponent<Tracer>(trace, "h");
    auto& inShown = shown.AddComponent<Tracer>(trace, "s");
    hidden.SetActive(false);
    // GetComponent looks at the object itself, and the root has no tracer of its own.
    EXPECT_EQ(root.GetComponent<Tracer>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Tracer>(), &inShown);
    // Passing true includes inactive objects. The hidden child was created first, so it is found
    // before the shown one.
    EXPECT_EQ(root.GetComponentInChildren<Tracer>(true), &inHidden);
    std::vector<Tracer*> all;
    root.GetComponentsInChildren(all, true);
    EXPECT_EQ(all, (std::vector<Tracer*>{&inHidden, &inShown}));
    EXPECT_EQ(root.FindChild("shown"), &shown);
    EXPECT_EQ(&root.Child(0), &hidden);

    root.RemoveComponent(inShown);  // not even there: removing from the wrong object is harmless
    shown.RemoveComponent(inShown);
    // The removal is checked after a full frame, so the test does not depend on it taking effect
    // at once.
    world.Frames(1);
    EXPECT_EQ(shown.GetComponent<Tracer>(), nullptr);
}

}  // namespace
}  // namespace ember
