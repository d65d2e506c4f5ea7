/*
 * Checks FindProblems, which reads an animator description and returns one text for each fault it
 * finds. A sound description must give an empty list; the table test then breaks a new copy of it
 * in one way at a time and looks for the matching text. The indices in the expected texts
 * therefore depend on the order of entries in SoundDesc.
 */
#include "platform/anim/animator_desc.h"

#include <functional>

#include <gtest/gtest.h>

namespace ember::anim {
namespace {

// Also covers what is allowed at the edges: Flash has length 0, which is fine for a state that
// does not loop, with its event at time 0, and the first transition names no source state.
AnimatorDesc SoundDesc() {
    return {
        .states = {{.name = "Idle", .length = 1.0f, .loops = true},
                   {.name = "Attack", .length = 0.5f, .events = {{0.2f, "AttackVFX"}}},
                   {.name = "Flash", .length = 0.0f, .events = {{0.0f, "Flash"}}}},
        .transitions = {{.trigger = "Attack", .to = "Attack"}, {.from = "Attack", .trigger = "Idle", .to = "Idle"}},
        .exits = {{.from = "Attack", .to = "Idle"}},
        .defaultState = "Idle",
    };
}

TEST(AnimatorDesc, SoundDescriptionHasNoProblems) {
    EXPECT_TRUE(FindProblems(SoundDesc()).empty());
    AnimatorDesc noDefault = SoundDesc();
    noDefault.defaultState.clear();  // the first state
    EXPECT_TRUE(FindProblems(noDefault).empty());
}

TEST(AnimatorDesc, EachFaultIsNamedWithItsAddress) {
    // want is the start of the expected report, and spoil makes the one change that should cause
    // it.
    struct Case { const char* want; std::function<void(AnimatorDesc&)> spoil; };
    const Case kCases[] = {
        {"has no states", [](AnimatorDesc& d) { d = {}; }},
        {"states[1] 'Attack': length -1 is not a time of 0 s or more", [](AnimatorDesc& d) { d.states[1].length = -1; }},
        {"states[0] 'Idle': loops with length 0", [](AnimatorDesc& d) { d.states[0].length = 0; }},
        {"states[2] 'Idle': a state of that name comes earlier", [](AnimatorDesc& d) { d.states[2].name = "Idle"; }},
        {"states[2] 'any': the name is reserved", [](AnimatorDesc& d) { d.states[2].name = "any"; }},
        {"states[1] 'Attack'.events[0]: time 0.7 lies outside the state's 0 to 0.5 s",
         [](AnimatorDesc& d) { d.states[1].events[0].time = 0.7f; }},
        {"states[1] 'Attack'.events[0]: has no operation", [](AnimatorDesc& d) { d.states[1].events[0].operation.clear(); }},
        {"defaultState: no state is named 'Sleep'", [](AnimatorDesc& d) { d.defaultState = "Sleep"; }},
        {"transitions[1].from: no state is named 'Atack'", [](AnimatorDesc& d) { d.transitions[1].from = "Atack"; }},
        {"transitions[0].to: no state is named 'Jump'", [](AnimatorDesc& d) { d.transitions[0].to = "Jump"; }},
        {"transitions[0]: has no trigger", [](AnimatorDesc& d) { d.transitions[0].trigger.clear(); }},
        {"exits[0].to: no state is named 'Rest'", [](AnimatorDesc& d) { d.exits[0].to = "Rest"; }},
        {"exits[1]: a looping state never ends", [](AnimatorDesc& d) { d.exits.push_back({"Idle", "Attack"}); }},
        {"exits[1]: an earlier exit leaves the same state", [](AnimatorDesc& d) { d.exits.push_back({"Attack", "Flash"}); }},
    };
    for (const auto& [want, spoil] : kCases) {
        // A new copy for each case keeps one fault from leaking into the next.
        AnimatorDesc desc = SoundDesc();
        spoil(desc);
        const std::vector<std::string> problems = FindProblems(desc);
        // An empty list ends the whole test here, because problems[0] is read next.
        ASSERT_FALSE(problems.empty()) << want;
        // rfind with position 0 can match only at the very start, so this is a prefix test and the
        // rest of the report may say more.
        EXPECT_EQ(problems[0].rfind(want, 0), 0u) << "got: " << problems[0];
        // With Attack's length at -1, for example, its event at 0.2 s no longer fits the state
        // either.
        EXPECT_LE(problems.size(), 2u) << "one fault, one report (or two where it spoils its events too)";
    }
}

}  // namespace
}  // namespace ember::anim
