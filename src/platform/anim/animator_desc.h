#pragma once
// The shared description of an animation state machine: one per object template, read by the
// Animator of every object made from it. Content builds it once (from data or code) and shares it
// as std::shared_ptr<const AnimatorDesc>.
//
// Lengths and event times are seconds of the state's own clock, before the animator's speed.
#include <string>
#include <string_view>
#include <vector>

namespace ember::anim {

/// Written as the `from` of a transition that may be taken from whatever state is playing.
inline constexpr std::string_view kAnyState = "any";

/// A call of one of the object's operations at a moment of a state.
struct AnimationEvent {
    float time = 0.0f;      // s within the state, in [0, length]; 0 fires as the state is entered
    std::string operation{};  // the name handed to the event sink, e.g. "AttackVFX"
};

struct AnimationStateDesc {
    std::string name{};
    float length = 1.0f;  // s; a non-looping state of length 0 ends as soon as it is entered
    bool loops = false;   // a looping state never ends; its events fire once per loop
    std::vector<AnimationEvent> events{};
};

/// Taken when `trigger` is set while `from` plays (or any state, for kAnyState); consumes it.
struct TriggerTransition {
    std::string from{kAnyState};
    std::string trigger{};
    std::string to{};
    // An any-state transition into the state that is already playing restarts that state only when
    // this is set. Otherwise it still spends its trigger but leaves the state playing on: code that
    // sets a state's trigger every frame then never leaves a stale trigger behind to pull the
    // machine back after the next change. A transition that names its `from` state explicitly is an
    // ordinary transition, also when `to` is the same state: it restarts it.
    bool restartsSelf = false;
};

/// Taken when the non-looping state `from` reaches its end; the time left over runs on in `to`.
struct ExitTransition {
    std::string from{};
    std::string to{};
};

/// A named float the object's code sets and its drawing reads (e.g. "IdleState").
struct FloatParameter {
    std::string name{};
    float value = 0.0f;  // the starting value
};

struct AnimatorDesc {
    std::vector<AnimationStateDesc> states{};
    std::vector<TriggerTransition> transitions{};  // tried any-state ones first, then in this order
    std::vector<ExitTransition> exits{};
    std::vector<FloatParameter> floats{};
    std::string defaultState{};  // entered when an animator is made; empty means the first state
};

/// Every fault of `desc`, one sentence each naming the state or transition; empty when sound.
/// An Animator copes with all of them (it skips what it cannot resolve and clamps the rest), so
/// the content loader reports them with the file's name rather than failing the load.
std::vector<std::string> FindProblems(const AnimatorDesc& desc);

}  // namespace ember::anim
