#pragma once
// One object's animation state machine: which state plays, how far its clock has run, the
// triggers and floats its code has set. Built from the template's shared AnimatorDesc.
//
// How a step runs (Advance):
// 1. A state entered since the last step (made, Play, a transition) fires its events at time 0.
// 2. At most one trigger transition is taken: any-state transitions first, then the playing
//    state's, each in the order of the description; the first whose trigger is set wins, its
//    trigger is cleared and the target is entered at time 0 (firing its time-0 events). An
//    any-state transition into the playing state that does not restart it (TriggerTransition::
//    restartsSelf) clears its trigger on the way and the search goes on.
// 3. The clock runs dt x speed. Every event whose time the clock passes fires once; a looping
//    state fires its events once per loop however many loops the step spans. A non-looping state
//    stops at its end, and if it has an exit transition, the exit is entered and the time left
//    over runs on there (again firing what it passes).
// A trigger set during a step is looked at in the next one. A trigger that no transition from
// the playing state takes stays set until a transition takes it or the code resets it.
//
// The event sink may call SetTrigger, ResetTrigger, SetFloat, SetSpeed and Play on this animator.
// Play from inside an event ends the running step: the new state starts with the next one. The
// sink must not destroy the animator or advance it again. Advance never allocates.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/animator_desc.h"
#include "platform/anim/event_sink.h"

namespace ember::anim {

// A clock this close to an event's time or the state's end counts as there. Steps arrive as floats:
// 25 physics steps of 0.02 f add up to 1e-8 s short of 0.5 s, and without this slack a 0.5 s attack
// would end one step late, every time.
inline constexpr double kTimeSlack = 1e-6;  // s
// A looping state shorter than this is timed as this long, so a bad length cannot make one step
// spin through millions of loops.
inline constexpr double kMinLoopLength = 0.001;  // s
// The most loops of one state a step fires events for; a longer step (a stall, a huge speed) still
// moves the clock on by all of it, but the events of the loops beyond this are dropped.
inline constexpr double kMaxLoopsPerAdvance = 1000.0;
// The most exits one step may take; only a cycle of zero-length states reaches it, and the rest of
// that step is dropped rather than spun through for ever.
inline constexpr int kMaxExitsPerAdvance = 32;

class Animator {
public:
    /// Starts in the description's default state (or its first state when the default names none),
    /// whose time-0 events fire with the first Advance. Transitions and exits naming unknown states
    /// are skipped; FindProblems (animator_desc.h) reports them. `desc` must not be null.
    explicit Animator(std::shared_ptr<const AnimatorDesc> desc);

    /// Sets a trigger until a transition takes it. Returns false, and ignores the call, when no
    /// transition of the description uses the name.
    bool SetTrigger(std::string_view name);
    /// Clears a trigger (nothing happens for a name that is not set or unknown).
    void ResetTrigger(std::string_view name);
    [[nodiscard]] bool IsTriggerSet(std::string_view name) const;

    /// Writes a float parameter; a name the description does not declare is added to this object.
    void SetFloat(std::string_view name, float value);
    /// The parameter's value: its last written value, else its declared start, else 0.
    [[nodiscard]] float GetFloat(std::string_view name) const;

    /// Jumps to a state at time 0 (also the playing one, which restarts); its time-0 events fire
    /// with the next Advance. Triggers stay as they are. An unknown name is ignored: false.
    bool Play(std::string_view stateName);

    /// The playing state's name; empty only for a description with no states.
    [[nodiscard]] std::string_view CurrentState() const;

    /// The playing state's time over its length. A looping state counts on past 1 (2.25 is a
    /// quarter into its third loop); a non-looping state stays at 1 once it has ended. A state of
    /// length 0 reads 0 until it has ended, then 1.
    [[nodiscard]] float NormalizedTime() const;

    /// Multiplies every later step's time; 1 is normal speed, 0 holds the clock. A negative value
    /// counts as 0 (states never play backwards).
    void SetSpeed(float multiplier);
    [[nodiscard]] float Speed() const { return speed_; }

    /// Runs the state machine for `dt` seconds (a negative dt counts as 0); fired events go to
    /// `sink` in the order they happen.
    void Advance(float dt, EventSink sink = {});

private:
    struct State {
        std::string_view name;
        double length = 0.0;  // s; kMinLoopLength at least for a looping state
        bool loops = false;
        std::uint32_t firstEvent = 0;  // into events_, sorted by time
        std::uint32_t eventCount = 0;
        int exitTo = -1;  // state index, -1 for none
    };
    struct Event {
        double time = 0.0;  // s, clamped into [0, length]
        std::string_view operation;
    };
    struct Transition {
        int from = kFromAny;  // state index
        int to = 0;
        int trigger = 0;      // into triggerNames_
        bool restartsSelf = false;
    };
    static constexpr int kFromAny = -1;

    // How a run of the clock ended.
    enum class ClockStop { Held, ReachedExit, Interrupted };

    void CompileStates();
    void CompileTransitions();
    void CompileExits();
    [[nodiscard]] int FindState(std::string_view name) const;
    [[nodiscard]] int FindTrigger(std::string_view name) const;
    int AddTrigger(std::string_view name);

    void Enter(int state);
    bool FireEntryEvents(EventSink sink);  // false when an event handler called Play
    bool TakeTriggerTransition();
    ClockStop RunClock(double& seconds, EventSink sink);
    ClockStop RunLoop(double& seconds, EventSink sink);
    ClockStop RunOnce(double& seconds, EventSink sink);
    bool FireEventsBetween(double after, double upTo, EventSink sink);  // times in (after, upTo], give or take kTimeSlack

    std::shared_ptr<const AnimatorDesc> desc_;  // shared with every object of the template
    std::vector<State> states_;
    std::vector<Event> events_;
    std::vector<Transition> transitions_;
    std::vector<std::string_view> triggerNames_;  // views into desc_, which outlives them
    std::vector<char> triggerIsSet_;              // parallel to triggerNames_
    std::vector<std::pair<std::string, float>> floats_;

    int current_ = -1;
    double time_ = 0.0;          // s into the current loop, [0, length]
    std::int64_t loopsDone_ = 0;
    bool entryPending_ = false;  // the current state's time-0 events have not fired yet
    bool hasEnded_ = false;      // a non-looping state reached its end
    std::uint64_t entries_ = 0;  // counts state entries, so a step notices a Play from an event
    float speed_ = 1.0f;
};

}  // namespace ember::anim
