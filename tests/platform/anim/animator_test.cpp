/*
 * Steps an Animator directly, with no scene, and compares the operations it fires, the state it
 * plays and its normalised time. Play changes state at once, while a trigger waits for the next
 * Advance; the entry events of a new state also come with an Advance, through the callback passed
 * to it. Time left over at the end of a state runs on into the state its exit names. Many steps
 * are binary fractions such as 0.125, so that sums land exactly on event times.
 */
#include "platform/anim/animator.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace ember::anim {
namespace {

using Names = std::vector<std::string>;

// Handed to Advance as its callback. It copies each name into a string, so the list does not
// depend on how long the view stays valid.
struct Recorder {
    Names fired;
    void operator()(std::string_view operation) { fired.emplace_back(operation); }
};

// The shared description is const, so a test that wants a variant edits its own copy first and
// shares it afterwards.
std::shared_ptr<const AnimatorDesc> Share(AnimatorDesc desc) {
    return std::make_shared<const AnimatorDesc>(std::move(desc));
}

// A unit's machine, as the unit templates shape it: an idle loop, a walk loop, an attack that hits
// part way and hands back to idle, and a death that ends by hiding the unit.
AnimatorDesc UnitDesc() {
    // Transitions without a from apply in whatever state is playing. Attack is instead listed for
    // Idle and Move alone, so neither Death nor Attack itself answers that trigger, and Death has
    // no exit. Several tests below rest on these gaps.
    return {
        .states = {{.name = "Idle", .length = 1.0f, .loops = true, .events = {{0.0f, "IdleStart"}}},
                   {.name = "Move", .length = 0.5f, .loops = true},
                   {.name = "Attack", .length = 0.5f, .events = {{0.2f, "AttackVFX"}, {0.5f, "AttackAnimationEnd"}}},
                   {.name = "Death", .length = 1.0f, .events = {{0.0f, "DeathStart"}, {1.0f, "DeathDisableEntity"}}}},
        .transitions = {{.trigger = "Die", .to = "Death"},
                        {.trigger = "Idle", .to = "Idle"},
                        {.trigger = "Move", .to = "Move"},
                        {.from = "Idle", .trigger = "Attack", .to = "Attack"},
                        {.from = "Move", .trigger = "Attack", .to = "Attack"}},
        .exits = {{.from = "Attack", .to = "Idle"}},
        .floats = {{.name = "IdleState", .value = 0.25f}},
        .defaultState = "Idle",
    };
}

TEST(Animator, LoopFiresEachEventOncePerLoopWhateverTheStep) {
    // The events are declared out of order and must still fire by time. End at 1.0 and Start at
    // 0.0 fall on the same instant between two loops, and End has to come first.
    const auto desc = Share({.states = {{.name = "Walk", .length = 1.0f, .loops = true,
                                          .events = {{0.5f, "Step"}, {0.0f, "Start"}, {0.25f, "Quarter"},
                                                     {1.0f, "End"}}}}});
    Names expected{"Start"};
    // The closing Start belongs to the following loop, as 15 s ends exactly on a loop boundary.
    // With the first Start that makes 1 + 15 * 4 = 61 names.
    for (int loop = 0; loop < 15; ++loop) expected.insert(expected.end(), {"Quarter", "Step", "End", "Start"});

    // 15 s in steps that land on event times, straddle them, and span several loops at once.
    for (const float step : {0.125f, 0.25f, 0.5f, 0.75f, 1.0f, 2.5f, 3.0f, 7.5f, 15.0f}) {
        Animator animator(desc);
        Recorder recorder;
        // Each step divides 15 exactly, from 120 steps of 0.125 s to a single one of 15 s, so the
        // cast drops nothing. For a loop, normalised time keeps counting past 1.
        for (int i = 0; i < static_cast<int>(15.0f / step); ++i) animator.Advance(step, recorder);
        EXPECT_EQ(recorder.fired, expected) << "step " << step;
        EXPECT_FLOAT_EQ(animator.NormalizedTime(), 15.0f) << "step " << step;
    }
}

TEST(Animator, ExitCarriesTheLeftoverTimeIntoTheNextState) {
    // Attack (0.5 s) hands over to the 1 s idle loop; after 2.75 s idle has looped twice and a quarter.
    const Names expected{"AttackVFX", "AttackAnimationEnd", "IdleStart", "IdleStart", "IdleStart"};
    // The step of 0.6875 s overshoots the end of Attack by 0.1875 s, and 2.75 s crosses everything
    // at once. Both must end at the same 2.25 loops as the small steps.
    for (const float step : {0.0625f, 0.125f, 0.25f, 0.6875f, 2.75f}) {
        Animator animator(Share(UnitDesc()));
        // Idle is left before any step has run, so its entry event never fires and the list begins
        // with AttackVFX.
        ASSERT_TRUE(animator.Play("Attack"));
        Recorder recorder;
        for (int i = 0; i < static_cast<int>(2.75f / step); ++i) animator.Advance(step, recorder);
        EXPECT_EQ(recorder.fired, expected) << "step " << step;
        EXPECT_EQ(animator.CurrentState(), "Idle");
        EXPECT_FLOAT_EQ(animator.NormalizedTime(), 2.25f) << "step " << step;
    }
}

TEST(Animator, StateWithoutExitHoldsItsEndAndFiresNoMore) {
    Animator animator(Share(UnitDesc()));
    ASSERT_TRUE(animator.Play("Death"));
    Recorder recorder;
    animator.Advance(0.5f, recorder);
    EXPECT_EQ(recorder.fired, Names{"DeathStart"});
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.5f);
    animator.Advance(0.5f, recorder);
    // The end event fired when the clock reached 1 s. These 5 s must neither repeat it nor push
    // the normalised time past 1.
    animator.Advance(5.0f, recorder);
    EXPECT_EQ(recorder.fired, (Names{"DeathStart", "DeathDisableEntity"}));
    EXPECT_EQ(animator.CurrentState(), "Death");
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1.0f);
}

TEST(Animator, EntryEventsFireWithTheFirstStepAfterAnEntry) {
    Animator animator(Share(UnitDesc()));
    EXPECT_EQ(animator.CurrentState(), "Idle");
    Recorder recorder;
    animator.Advance(0.0f, recorder);
    EXPECT_EQ(recorder.fired, Names{"IdleStart"}) << "the default state's entry, even in a zero step";
    animator.Advance(0.0f, recorder);
    EXPECT_EQ(recorder.fired.size(), 1u) << "once";
    animator.Advance(0.5f, recorder);
    ASSERT_TRUE(animator.Play("Idle"));  // restarts the playing state
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.0f);
    // Play put the clock back to 0 without firing anything; the second IdleStart comes with this
    // step.
    animator.Advance(0.1f, recorder);
    EXPECT_EQ(recorder.fired, (Names{"IdleStart", "IdleStart"}));
}

TEST(Animator, PlayIgnoresUnknownStatesAndKeepsTriggers) {
    Animator animator(Share(UnitDesc()));
    // Without a callback the events go unheard, but the clock moves as usual.
    animator.Advance(0.25f);
    EXPECT_FALSE(animator.Play("Fly"));
    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.25f) << "the clock runs on";
    ASSERT_TRUE(animator.SetTrigger("Attack"));
    ASSERT_TRUE(animator.Play("Death"));
    EXPECT_TRUE(animator.IsTriggerSet("Attack"));
}

TEST(Animator, TriggerIsConsumedByTheTransitionThatTakesIt) {
    Animator animator(Share(UnitDesc()));
    EXPECT_TRUE(animator.SetTrigger("Move"));
    EXPECT_TRUE(animator.IsTriggerSet("Move"));
    EXPECT_EQ(animator.CurrentState(), "Idle") << "nothing moves before the next step";
    animator.Advance(0.02f);
    EXPECT_EQ(animator.CurrentState(), "Move");
    EXPECT_FALSE(animator.IsTriggerSet("Move"));
}

TEST(Animator, TriggerNoTransitionTakesStaysSetUntilOneDoesOrItIsReset) {
    Animator animator(Share(UnitDesc()));
    ASSERT_TRUE(animator.Play("Death"));
    animator.SetTrigger("Attack");  // Death has no attack transition
    animator.Advance(0.1f);
    EXPECT_EQ(animator.CurrentState(), "Death");
    EXPECT_TRUE(animator.IsTriggerSet("Attack"));
    // Playing a state by name leaves the waiting trigger alone, so Idle's own Attack transition
    // can take it in the next step.
    animator.Play("Idle");
    animator.Advance(0.1f);
    EXPECT_EQ(animator.CurrentState(), "Attack") << "taken as soon as a state with the transition plays";

    animator.Play("Idle");
    animator.SetTrigger("Move");
    animator.ResetTrigger("Move");
    animator.Advance(0.1f);
    EXPECT_EQ(animator.CurrentState(), "Idle");
    // A name that no transition uses is refused outright and not stored, which lets a caller
    // notice a misspelling.
    EXPECT_FALSE(animator.SetTrigger("Jump")) << "no transition uses it";
    EXPECT_FALSE(animator.IsTriggerSet("Jump"));
}

TEST(Animator, AnyStateTransitionIntoThePlayingStateRestartsOnlyWhenItSaysSo) {
    for (const bool restartsSelf : {false, true}) {
        AnimatorDesc desc = UnitDesc();
        desc.transitions[1].restartsSelf = restartsSelf;  // any -> Idle on "Idle"
        Animator animator(Share(desc));
        Recorder recorder;
        animator.Advance(0.5f, recorder);
        animator.SetTrigger("Idle");
        // The trigger is handled before the time is spent. A restart therefore puts the clock at 0
        // and then adds the full 0.25 s, while playing on gives 0.5 + 0.25 = 0.75.
        animator.Advance(0.25f, recorder);
        EXPECT_EQ(animator.CurrentState(), "Idle");
        EXPECT_FALSE(animator.IsTriggerSet("Idle")) << "spent either way";
        if (restartsSelf) {
            EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.25f);
            EXPECT_EQ(recorder.fired, (Names{"IdleStart", "IdleStart"}));
        } else {
            EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.75f) << "played on";
            EXPECT_EQ(recorder.fired, Names{"IdleStart"});
        }
    }
}

TEST(Animator, TriggerForThePlayingStateNeverLingersToPullTheMachineBack) {
    // Code that asks for the state it wants every frame (a button's "Active" / "Unactive"), and a
    // level load that sets "Idle" and then "Underground" in the same frame.
    AnimatorDesc desc{
        .states = {{.name = "Idle", .loops = true}, {.name = "Active", .loops = true},
                   {.name = "Unactive", .loops = true}, {.name = "Underground", .loops = true}},
        .transitions = {{.trigger = "Idle", .to = "Idle"}, {.trigger = "Active", .to = "Active"},
                        {.trigger = "Unactive", .to = "Unactive"}, {.trigger = "Underground", .to = "Underground"}},
    };
    // No default state is named, so the machine starts in the first one, Idle.
    Animator button(Share(desc));
    for (int frame = 0; frame < 5; ++frame) {
        button.SetTrigger("Active");
        button.Advance(0.02f);
    }
    // If the last "Active" were still set, it would fire once "Unactive" had been taken, and the
    // button would flip between the two states.
    for (int frame = 0; frame < 5; ++frame) {
        button.SetTrigger("Unactive");
        button.Advance(0.02f);
        EXPECT_EQ(button.CurrentState(), "Unactive") << "frame " << frame;
    }

    Animator platform(Share(desc));
    // Idle is already playing, so this trigger has nothing to change. It still has to be spent, or
    // it would pull the platform back out of Underground in one of the later frames.
    platform.SetTrigger("Idle");
    platform.SetTrigger("Underground");
    for (int frame = 0; frame < 3; ++frame) platform.Advance(0.02f);
    EXPECT_EQ(platform.CurrentState(), "Underground");
}

TEST(Animator, StaleTriggerFromAnotherStateTakesEffectLater) {
    // Why the unit's code clears "Move" before it sets "Idle": a "Move" left set from the walk
    // would send the standing unit walking again in the next step.
    Animator animator(Share(UnitDesc()));
    animator.SetTrigger("Move");
    animator.Advance(0.02f);
    animator.SetTrigger("Idle");
    animator.SetTrigger("Move");  // not cleared
    // Both triggers are set when the step begins. It takes Idle and leaves "Move" waiting.
    animator.Advance(0.02f);
    EXPECT_EQ(animator.CurrentState(), "Idle");
    animator.Advance(0.02f);
    EXPECT_EQ(animator.CurrentState(), "Move") << "one transition per step, the stale one next";
}

TEST(Animator, ExplicitSelfTransitionAlwaysRestarts) {
    AnimatorDesc desc = UnitDesc();
    desc.transitions.push_back({.from = "Attack", .trigger = "Attack", .to = "Attack"});
    Animator animator(Share(desc));
    animator.Play("Attack");
    Recorder recorder;
    animator.Advance(0.3f, recorder);
    animator.SetTrigger("Attack");
    // The hit lies at 0.2 s, so each run of 0.3 s from the start passes it once. Without a restart
    // the clock would reach 0.6 s, and the end event would fire in place of a second hit.
    animator.Advance(0.3f, recorder);
    EXPECT_EQ(recorder.fired, (Names{"AttackVFX", "AttackVFX"}));
    EXPECT_EQ(animator.CurrentState(), "Attack");
}

TEST(Animator, AnyStateTransitionsWinOverThePlayingStatesOwn) {
    Animator animator(Share(UnitDesc()));
    animator.SetTrigger("Attack");  // listed after "Die", but its transition is Idle's own
    animator.SetTrigger("Die");
    Recorder recorder;
    // Idle's entry event is still owed from the start, so it fires before the machine leaves.
    // Death's entry event follows within the same step.
    animator.Advance(0.02f, recorder);
    EXPECT_EQ(animator.CurrentState(), "Death");
    EXPECT_EQ(recorder.fired, (Names{"IdleStart", "DeathStart"}));
    EXPECT_TRUE(animator.IsTriggerSet("Attack"));
}

TEST(Animator, UnitAttacksOncePerClipWhileItsCodeKeepsAskingAndStopsWhenItDies) {
    // The unit's rule: each physics step, while not attacking, set "Attack"; the clip's end event
    // makes it ready again. The clip is 0.5 s, so 10 s of 0.02 s steps give 20 hits.
    constexpr float kStep = 0.02f;
    Animator animator(Share(UnitDesc()));
    bool isAttacking = false;
    int hits = 0;
    int deathsHidden = 0;
    const auto onEvent = [&](std::string_view operation) {
        if (operation == "AttackVFX") ++hits;
        if (operation == "AttackAnimationEnd") isAttacking = false;
        if (operation == "DeathDisableEntity") ++deathsHidden;
    };
    for (int step = 0; step < 500; ++step) {
        // The flag goes up together with the trigger, so each clip gets one request. It comes down
        // only when the end event is heard; if that event were lost, the unit would never attack
        // again.
        if (!isAttacking) {
            animator.SetTrigger("Attack");
            isAttacking = true;
        }
        animator.Advance(kStep, onEvent);
    }
    EXPECT_EQ(hits, 20);

    animator.Play("Attack");
    // 0.1 s is short of the hit at 0.2 s, so the swing is broken off before it can count.
    animator.Advance(0.1f, onEvent);
    animator.ResetTrigger("Attack");  // what the unit's death does, then "Die"
    animator.SetTrigger("Die");
    // 200 steps are 4 s, well beyond Death's 1 s, so a repeated end event would show in
    // deathsHidden.
    for (int step = 0; step < 200; ++step) animator.Advance(kStep, onEvent);
    EXPECT_EQ(hits, 20) << "the interrupted attack never lands";
    EXPECT_EQ(deathsHidden, 1);
}

TEST(Animator, PlayFromAnEventEndsTheStepAndTheNewStateStartsWithTheNext) {
    Animator animator(Share(UnitDesc()));
    animator.Play("Attack");
    Recorder recorder;
    const auto onEvent = [&](std::string_view operation) {
        recorder(operation);
        if (operation == "AttackVFX") {
            // This Play runs while Advance is still working through Attack's events. The step must
            // stop there: the 0.8 s left of it are dropped and not given to Death.
            animator.Play("Death");
            animator.SetTrigger("Idle");  // seen by the next step, after Death's entry
        }
    };
    animator.Advance(1.0f, onEvent);
    EXPECT_EQ(recorder.fired, Names{"AttackVFX"}) << "no AttackAnimationEnd from the abandoned attack";
    EXPECT_EQ(animator.CurrentState(), "Death");
    // Even a zero step does all the pending work in order: Death's entry event, then the waiting
    // "Idle" trigger, then Idle's entry event.
    animator.Advance(0.0f, onEvent);
    EXPECT_EQ(recorder.fired, (Names{"AttackVFX", "DeathStart", "IdleStart"}));
    EXPECT_EQ(animator.CurrentState(), "Idle");
}

TEST(Animator, SpeedScalesTheClockAndNeverRunsItBackwards) {
    struct Case { float speed, dt, wantNormalized; };
    // Idle is 1 s long, so normalised time equals scaled seconds: speed 2 for 0.25 s gives 0.5. A
    // negative speed counts as 0, and the negative step that follows each case must change
    // nothing.
    constexpr Case kCases[] = {{1, 0.25f, 0.25f}, {2, 0.25f, 0.5f}, {0.5f, 1, 0.5f}, {0, 1, 0}, {-1, 1, 0}};
    for (const auto& [speed, dt, wantNormalized] : kCases) {
        Animator animator(Share(UnitDesc()));
        animator.SetSpeed(speed);
        animator.Advance(dt);
        animator.Advance(-1.0f);
        EXPECT_FLOAT_EQ(animator.NormalizedTime(), wantNormalized) << "speed " << speed;
        EXPECT_GE(animator.Speed(), 0.0f);
    }
}

TEST(Animator, FloatsStartDeclaredAndAcceptNewNames) {
    Animator animator(Share(UnitDesc()));
    EXPECT_FLOAT_EQ(animator.GetFloat("IdleState"), 0.25f);
    animator.SetFloat("IdleState", 0.5f);
    EXPECT_FLOAT_EQ(animator.GetFloat("IdleState"), 0.5f);
    // An undeclared name reads as 0 and is no error; setting it afterwards creates it.
    EXPECT_FLOAT_EQ(animator.GetFloat("Blend"), 0.0f);
    animator.SetFloat("Blend", -2.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Blend"), -2.0f);
    EXPECT_FLOAT_EQ(Animator(Share(UnitDesc())).GetFloat("IdleState"), 0.25f) << "each object has its own";
}

TEST(Animator, ZeroLengthStatesPassThroughAndACycleOfThemEnds) {
    AnimatorDesc desc = UnitDesc();
    desc.states.push_back({.name = "Flash", .length = 0.0f, .events = {{0.0f, "Flash"}}});
    desc.states.push_back({.name = "Ping", .length = 0.0f, .events = {{0.0f, "Ping"}}});
    desc.states.push_back({.name = "Pong", .length = 0.0f});
    desc.exits.push_back({.from = "Flash", .to = "Idle"});
    desc.exits.push_back({.from = "Ping", .to = "Pong"});
    desc.exits.push_back({.from = "Pong", .to = "Ping"});
    Animator animator(Share(desc));
    animator.Play("Flash");
    Recorder recorder;
    // Flash takes no time, so its event fires and the whole 0.25 s is left for Idle.
    animator.Advance(0.25f, recorder);
    EXPECT_EQ(recorder.fired, (Names{"Flash", "IdleStart"}));
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.25f) << "the whole step ran on in idle";

    // Ping and Pong exit into each other without using up time, so the leftover never shrinks and
    // only the limit on exits can end the step.
    animator.Play("Ping");
    recorder.fired.clear();
    animator.Advance(0.1f, recorder);  // returns: the cycle is cut off
    // Ping fires on its first entry and then after every second exit. Were the limit 8, that would
    // be 8 / 2 + 1 = 5 times.
    EXPECT_EQ(recorder.fired.size(), static_cast<std::size_t>(kMaxExitsPerAdvance / 2 + 1));
}

TEST(Animator, HugeOrEndlessStepsFinish) {
    // A loop of length 0 would never use up its step, so it is timed as if it were kMinLoopLength
    // long.
    const auto desc = Share({.states = {{.name = "Spin", .length = 0.0f, .loops = true, .events = {{0.0f, "Tick"}}}}});
    Animator animator(desc);
    int ticks = 0;
    animator.Advance(60.0f, [&](std::string_view) { ++ticks; });  // 60 000 loops of the 1 ms minimum
    // Only the callbacks are capped. Loops beyond the limit pass unheard, yet the clock below
    // still counts them.
    EXPECT_LE(ticks, static_cast<int>(kMaxLoopsPerAdvance) + 2);
    EXPECT_NEAR(animator.NormalizedTime(), 60.0f / kMinLoopLength, 1.0f) << "the clock still moved on by all of it";
    // An infinite step, and then an infinite speed, must not leave the clock infinite or NaN,
    // since every later position would be lost with it.
    animator.Advance(std::numeric_limits<float>::infinity());
    animator.SetSpeed(std::numeric_limits<float>::infinity());
    animator.Advance(1.0f);
    EXPECT_TRUE(std::isfinite(animator.NormalizedTime()));
}

TEST(Animator, FaultyDescriptionsAreSurvived) {
    // With no states at all there is nothing to play, and each call has to cope: the name is
    // empty, Play refuses and the time stays 0.
    Animator empty(Share({}));
    EXPECT_EQ(empty.CurrentState(), "");
    empty.Advance(1.0f);
    EXPECT_FALSE(empty.Play("Idle"));
    EXPECT_FLOAT_EQ(empty.NormalizedTime(), 0.0f);

    AnimatorDesc desc = UnitDesc();
    desc.defaultState = "Sleep";
    desc.transitions.push_back({.trigger = "Fly", .to = "Air"});
    desc.states[0].events.push_back({5.0f, "TooLate"});  // clamped to the 1 s loop's end
    Animator animator(Share(desc));
    EXPECT_EQ(animator.CurrentState(), "Idle") << "the first state stands in for an unknown default";
    EXPECT_FALSE(animator.SetTrigger("Fly")) << "its only transition leads nowhere";
    Recorder recorder;
    animator.Advance(1.0f, recorder);
    // The late event fires at 1 s, the end of the loop, and comes before the IdleStart that opens
    // the next one.
    EXPECT_EQ(recorder.fired, (Names{"IdleStart", "TooLate", "IdleStart"}));
}

}  // namespace
}  // namespace ember::anim
