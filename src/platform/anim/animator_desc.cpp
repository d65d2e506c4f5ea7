/*
 * Checks a description without changing it and collects a sentence for each fault, going on after
 * the first. FindProblems hands one list through the checks, so messages come in the order states,
 * default state, transitions, exits. Each message starts with the place it concerns, such as
 * "exits[2].to". The checks share a lookup that returns the first state of a name, the same one
 * the Animator keeps.
 */
#include "platform/anim/animator_desc.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace ember::anim {
namespace {

// The result points into desc.states, so it is valid only while that vector is left unchanged;
// null means no such state.
const AnimationStateDesc* FindState(const AnimatorDesc& desc, std::string_view name) {
    const auto found = std::find_if(desc.states.begin(), desc.states.end(),
                                    [&](const AnimationStateDesc& state) { return state.name == name; });
    return found == desc.states.end() ? nullptr : &*found;
}

void CheckState(const AnimatorDesc& desc, std::size_t index, std::vector<std::string>& problems) {
    const AnimationStateDesc& state = desc.states[index];
    const std::string where = fmt::format("states[{}] '{}'", index, state.name);
    if (state.name.empty()) problems.push_back(where + ": has no name");
    if (state.name == kAnyState) problems.push_back(where + ": the name is reserved for any-state transitions");
    // Compares addresses: the lookup returns the first state of the name, so for "idle", "run",
    // "idle" only index 2 is reported.
    if (FindState(desc, state.name) != &state) problems.push_back(where + ": a state of that name comes earlier");
    if (!std::isfinite(state.length) || state.length < 0.0f) {
        problems.push_back(fmt::format("{}: length {} is not a time of 0 s or more", where, state.length));
    } else if (state.loops && state.length == 0.0f) {
        problems.push_back(where + ": loops with length 0");
    }
    for (std::size_t e = 0; e < state.events.size(); ++e) {
        const AnimationEvent& event = state.events[e];
        // Written as a negation so that a NaN time, which fails both comparisons, is reported too.
        // In a state of 1.5 s an event at 1.5 passes and one at 1.6 does not.
        if (!(event.time >= 0.0f && event.time <= state.length)) {
            problems.push_back(fmt::format("{}.events[{}]: time {} lies outside the state's 0 to {} s", where, e,
                                           event.time, state.length));
        }
        if (event.operation.empty()) problems.push_back(fmt::format("{}.events[{}]: has no operation", where, e));
    }
}

void CheckStateName(const AnimatorDesc& desc, const std::string& field, const std::string& name,
                    std::vector<std::string>& problems) {
    if (FindState(desc, name) == nullptr) problems.push_back(fmt::format("{}: no state is named '{}'", field, name));
}

void CheckTransitions(const AnimatorDesc& desc, std::vector<std::string>& problems) {
    for (std::size_t i = 0; i < desc.transitions.size(); ++i) {
        const TriggerTransition& transition = desc.transitions[i];
        const std::string where = fmt::format("transitions[{}]", i);
        // Only from may hold kAnyState; in to it is looked up like any other name.
        if (transition.from != kAnyState) CheckStateName(desc, where + ".from", transition.from, problems);
        CheckStateName(desc, where + ".to", transition.to, problems);
        if (transition.trigger.empty()) problems.push_back(where + ": has no trigger");
    }
}

void CheckExits(const AnimatorDesc& desc, std::vector<std::string>& problems) {
    for (std::size_t i = 0; i < desc.exits.size(); ++i) {
        const ExitTransition& exit = desc.exits[i];
        const std::string where = fmt::format("exits[{}]", i);
        CheckStateName(desc, where + ".from", exit.from, problems);
        CheckStateName(desc, where + ".to", exit.to, problems);
        const AnimationStateDesc* from = FindState(desc, exit.from);
        // An unknown from was already reported by the name check above, so null is just passed
        // over here.
        if (from != nullptr && from->loops) problems.push_back(where + ": a looping state never ends, so it never exits");
        // Searches only the exits before this one: of three that leave the same state, the second
        // and third are reported and the first is not.
        const bool isFirstFromThere = std::none_of(desc.exits.begin(), desc.exits.begin() + static_cast<long>(i),
                                                   [&](const ExitTransition& other) { return other.from == exit.from; });
        if (!isFirstFromThere) problems.push_back(where + ": an earlier exit leaves the same state");
    }
}

}  // namespace

std::vector<std::string> FindProblems(const AnimatorDesc& desc) {
    std::vector<std::string> problems;
    if (desc.states.empty()) problems.emplace_back("has no states");
    for (std::size_t i = 0; i < desc.states.size(); ++i) CheckState(desc, i, problems);
    if (!desc.defaultState.empty()) CheckStateName(desc, "defaultState", desc.defaultState, problems);
    CheckTransitions(desc, problems);
    CheckExits(desc, problems);
    return problems;
}

}  // namespace ember::anim
