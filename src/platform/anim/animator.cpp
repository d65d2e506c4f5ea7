/*
 * Compiles the description into flat arrays linked by index, then plays them step by step. States
 * are compiled first because transitions and exits look up their indices. Advance fires pending
 * entry events, tries one trigger transition and runs the clock, and each change of state goes
 * through Enter. Enter counts up entries_, which the firing loops compare after every sink call;
 * that is how a Play made inside an event stops the running step.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

namespace ember::anim {
namespace {

// A NaN, infinite or negative length becomes 0. A looping state is then raised to kMinLoopLength,
// so a length of -2 gives 0.001 for a loop and 0 otherwise, and RunLoop never divides by zero.
double UsableLength(const AnimationStateDesc& state) {
    const double length = std::isfinite(state.length) ? std::max(static_cast<double>(state.length), 0.0) : 0.0;
    return state.loops ? std::max(length, kMinLoopLength) : length;
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorDesc> desc) : desc_(std::move(desc)) {
    CompileStates();
    CompileTransitions();
    CompileExits();
    for (const FloatParameter& parameter : desc_->floats) SetFloat(parameter.name, parameter.value);
    const int start = FindState(desc_->defaultState);
    // Without any states current_ stays -1, which Advance and the getters check before they index
    // states_.
    if (start >= 0 || !states_.empty()) Enter(start >= 0 ? start : 0);
}

void Animator::CompileStates() {
    for (const AnimationStateDesc& source : desc_->states) {
        if (FindState(source.name) >= 0) continue;  // the first of a name wins
        State state{.name = source.name, .length = UsableLength(source), .loops = source.loops};
        state.firstEvent = static_cast<std::uint32_t>(events_.size());
        for (const AnimationEvent& event : source.events) {
            const double time = std::isfinite(event.time) ? event.time : 0.0;
            // An event at 3 s in a state of 2 s is moved to 2 s, so it fires at the end instead of
            // being lost.
            events_.push_back({std::clamp(time, 0.0, state.length), event.operation});
        }
        state.eventCount = static_cast<std::uint32_t>(events_.size()) - state.firstEvent;
        // Stable, so events at the same moment fire in the order the description lists them.
        std::stable_sort(events_.begin() + state.firstEvent, events_.end(),
                         [](const Event& a, const Event& b) { return a.time < b.time; });
        states_.push_back(state);
    }
}

void Animator::CompileTransitions() {
    for (const TriggerTransition& source : desc_->transitions) {
        const int from = source.from == kAnyState ? kFromAny : FindState(source.from);
        const int to = FindState(source.to);
        // kFromAny and a failed lookup are both -1, so the source name is checked again to tell
        // them apart.
        if ((from < 0 && source.from != kAnyState) || to < 0 || source.trigger.empty()) continue;
        transitions_.push_back({.from = from, .to = to, .trigger = AddTrigger(source.trigger),
                                .restartsSelf = source.restartsSelf});
    }
}

void Animator::CompileExits() {
    for (const ExitTransition& source : desc_->exits) {
        const int from = FindState(source.from);
        const int to = FindState(source.to);
        // The first exit of a state wins. Looping states get none, since RunLoop never reports
        // ReachedExit.
        if (from < 0 || to < 0 || states_[from].loops || states_[from].exitTo >= 0) continue;
        states_[from].exitTo = to;
    }
}

int Animator::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int Animator::FindTrigger(std::string_view name) const {
    for (std::size_t i = 0; i < triggerNames_.size(); ++i) {
        if (triggerNames_[i] == name) return static_cast<int>(i);
    }
    return -1;
}

// Both vectors grow together, so one index fits the name and its flag. Only names used by a
// compiled transition get here, which is why SetTrigger can refuse the others.
int Animator::AddTrigger(std::string_view name) {
    const int known = FindTrigger(name);
    if (known >= 0) return known;
    triggerNames_.push_back(name);
    triggerIsSet_.push_back(0);
    return static_cast<int>(triggerNames_.size()) - 1;
}

bool Animator::SetTrigger(std::string_view name) {
    const int trigger = FindTrigger(name);
    if (trigger < 0) return false;
    triggerIsSet_[trigger] = 1;
    return true;
}

void Animator::ResetTrigger(std::string_view name) {
    const int trigger = FindTrigger(name);
    if (trigger >= 0) triggerIsSet_[trigger] = 0;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const int trigger = FindTrigger(name);
    return trigger >= 0 && triggerIsSet_[trigger] != 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    for (auto& [known, stored] : floats_) {
        if (known == name) {
            stored = value;
            return;
        }
    }
    floats_.emplace_back(std::string(name), value);
}

float Animator::GetFloat(std::string_view name) const {
    for (const auto& [known, stored] : floats_) {
        if (known == name) return stored;
    }
    return 0.0f;
}

bool Animator::Play(std::string_view stateName) {
    const int state = FindState(stateName);
    if (state < 0) return false;
    Enter(state);
    return true;
}

std::string_view Animator::CurrentState() const {
    return current_ >= 0 ? states_[current_].name : std::string_view{};
}

float Animator::NormalizedTime() const {
    if (current_ < 0) return 0.0f;
    const State& state = states_[current_];
    if (state.length <= 0.0) return hasEnded_ ? 1.0f : 0.0f;
    // With 3 loops done and 0.5 s into a loop of 2 s this gives 3.25.
    return static_cast<float>(static_cast<double>(loopsDone_) + time_ / state.length);
}

void Animator::SetSpeed(float multiplier) {
    speed_ = multiplier > 0.0f ? multiplier : 0.0f;  // also turns NaN into 0
}

void Animator::Advance(float dt, EventSink sink) {
    if (current_ < 0) return;
    // A NaN dt fails the comparison and counts as 0. A step of 0 s still fires entry events and
    // takes a transition.
    double seconds = dt > 0.0f ? static_cast<double>(dt) * speed_ : 0.0;
    if (!std::isfinite(seconds)) seconds = 0.0;  // an infinite step would never finish its loops
    if (!FireEntryEvents(sink)) return;
    // The transition comes before the clock runs, so the whole step is spent in the new state and
    // none of it in the old one.
    if (TakeTriggerTransition() && !FireEntryEvents(sink)) return;
    for (int exits = 0; exits < kMaxExitsPerAdvance; ++exits) {
        // RunClock lowers seconds by what it used, so the exit's target gets the rest: with 0.1 s
        // left in a state, a step of 0.25 s runs 0.15 s in the next.
        if (RunClock(seconds, sink) != ClockStop::ReachedExit) return;
        Enter(states_[current_].exitTo);
        if (!FireEntryEvents(sink)) return;
    }
}

// Fires nothing itself and only marks the entry events as pending, so Play can call it from inside
// an event.
void Animator::Enter(int state) {
    current_ = state;
    time_ = 0.0;
    loopsDone_ = 0;
    hasEnded_ = false;
    entryPending_ = true;
    ++entries_;
}

bool Animator::FireEntryEvents(EventSink sink) {
    if (!entryPending_) return true;
    // Cleared before the sink is called: a Play from an event sets it again for the new state, and
    // that must not be overwritten.
    entryPending_ = false;
    // Comparing the count rather than current_ also notices a Play that restarts the same state.
    const std::uint64_t entry = entries_;
    const State& state = states_[current_];
    for (std::uint32_t i = state.firstEvent; i < state.firstEvent + state.eventCount && events_[i].time <= kTimeSlack;
         ++i) {
        sink(events_[i].operation);
        if (entries_ != entry) return false;
    }
    return true;
}

bool Animator::TakeTriggerTransition() {
    // Two passes, so any-state transitions win over the playing state's own whatever their order.
    for (const bool anyStatePass : {true, false}) {
        for (const Transition& transition : transitions_) {
            if ((transition.from == kFromAny) != anyStatePass) continue;
            if (!anyStatePass && transition.from != current_) continue;
            if (triggerIsSet_[transition.trigger] == 0) continue;
            // Spent before the check for the playing state, so no later transition in this search
            // can take the same trigger.
            triggerIsSet_[transition.trigger] = 0;
            if (anyStatePass && transition.to == current_ && !transition.restartsSelf) continue;  // already there
            Enter(transition.to);
            return true;
        }
    }
    return false;
}

Animator::ClockStop Animator::RunClock(double& seconds, EventSink sink) {
    return states_[current_].loops ? RunLoop(seconds, sink) : RunOnce(seconds, sink);
}

Animator::ClockStop Animator::RunLoop(double& seconds, EventSink sink) {
    const State& state = states_[current_];
    // For a loop of 0.5 s and a step of 600 s this is 1200 - 1000 = 200: 100 s are taken off the
    // step and 200 loops are added to loopsDone_ without firing events, which keeps NormalizedTime
    // counting them.
    const double loopsBeyondLimit = std::floor(seconds / state.length) - kMaxLoopsPerAdvance;
    if (loopsBeyondLimit > 0.0) {
        seconds -= loopsBeyondLimit * state.length;
        loopsDone_ += static_cast<std::int64_t>(loopsBeyondLimit);
    }
    for (;;) {
        const double toEnd = state.length - time_;
        if (seconds + kTimeSlack < toEnd) {
            const double from = time_;
            time_ += seconds;
            seconds = 0.0;
            return FireEventsBetween(from, time_, sink) ? ClockStop::Held : ClockStop::Interrupted;
        }
        // The end of one loop is the start of the next: its end events, then its time-0 events.
        const double from = time_;
        // The slack lets a loop end with slightly less time left than toEnd, which would make the
        // remainder negative.
        seconds = std::max(seconds - toEnd, 0.0);
        // The clock is reset before the events fire. A Play from one of them sets time_ through
        // Enter, and nothing here may write over that afterwards.
        time_ = 0.0;
        ++loopsDone_;
        if (!FireEventsBetween(from, state.length, sink)) return ClockStop::Interrupted;
        entryPending_ = true;  // each loop starts like an entry: its time-0 events fire
        if (!FireEntryEvents(sink)) return ClockStop::Interrupted;
    }
}

// Once the state has ended, toEnd is 0 and each later step takes the end branch again. It fires
// nothing then, because FireEventsBetween leaves out events at its lower bound.
Animator::ClockStop Animator::RunOnce(double& seconds, EventSink sink) {
    const State& state = states_[current_];
    const double toEnd = state.length - time_;
    const double from = time_;
    if (seconds + kTimeSlack < toEnd) {
        time_ += seconds;
        seconds = 0.0;
        return FireEventsBetween(from, time_, sink) ? ClockStop::Held : ClockStop::Interrupted;
    }
    seconds = std::max(seconds - toEnd, 0.0);
    time_ = state.length;
    hasEnded_ = true;
    if (!FireEventsBetween(from, state.length, sink)) return ClockStop::Interrupted;
    return state.exitTo >= 0 ? ClockStop::ReachedExit : ClockStop::Held;
}

// The lower bound is excluded and the upper one included, so an event at 0.2 s fires in the step
// from 0 to 0.2 and not again in the step from 0.2 to 0.4. Events at time 0 are therefore left to
// FireEntryEvents. The early break relies on the events being sorted by time.
bool Animator::FireEventsBetween(double after, double upTo, EventSink sink) {
    const std::uint64_t entry = entries_;
    const State& state = states_[current_];
    for (std::uint32_t i = state.firstEvent; i < state.firstEvent + state.eventCount; ++i) {
        const double time = events_[i].time;
        if (time > upTo + kTimeSlack) break;
        if (time <= after + kTimeSlack) continue;
        sink(events_[i].operation);
        if (entries_ != entry) return false;
    }
    return true;
}

}  // namespace ember::anim
