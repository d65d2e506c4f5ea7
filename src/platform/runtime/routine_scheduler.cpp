/*
 * Keeps the started routines in slots and resumes each at the phase its wait names. A phase raises
 * the tick, walks the slots, resumes those whose wait began before it and is over, then drops the
 * finished ones. Stopping only marks a slot while its routine is running, and the frame is
 * destroyed once it yields. Delayed calls sit in a list of their own and run after the frame
 * waits.
 */
#include "platform/runtime/routine_scheduler.h"

#include <algorithm>

#include "platform/runtime/clock.h"

namespace ember {

// Stamps the wait with the current tick, so the phase that is resuming this routine cannot pick up
// the new wait as well.
void RoutineSlot::Wait(WaitKind kind, std::coroutine_handle<> handle) {
    wait = kind;
    leaf = handle;
    waitTick = scheduler->Tick();
}

RoutineScheduler::~RoutineScheduler() = default;

double RoutineScheduler::Now() const { return clock_.Time(); }

RoutineHandle RoutineScheduler::Start(Behaviour& host, Routine routine) {
    // An empty handle has id 0, which no routine gets because ids count up from 1.
    if (!routine.IsValid() || routine.IsDone()) return {};
    auto slot = std::make_unique<RoutineSlot>();
    slot->root = std::move(routine);
    slot->host = &host;
    slot->id = nextId_++;
    slot->scheduler = this;
    slot->leaf = slot->root.handle_;
    // Must be set before the first step, as the awaiters reach the scheduler through it.
    slot->root.handle_.promise().slot = slot.get();
    RoutineSlot& started = *slot;
    slots_.push_back(std::move(slot));
    const RoutineHandle handle{started.id};
    Resume(started);  // the first step runs inside the start call
    return handle;
}

void RoutineScheduler::Resume(RoutineSlot& slot) {
    slot.running = true;
    slot.wait = WaitKind::None;
    // While this is above zero Compact erases nothing, so the slot stays valid whatever the
    // routine starts or stops.
    ++resumeDepth_;
    slot.leaf.resume();
    --resumeDepth_;
    slot.running = false;
    RetireIfOver(slot);
}

void RoutineScheduler::RetireIfOver(RoutineSlot& slot) {
    if (!slot.stopped && !slot.finished) return;
    // Never while it runs: a routine that stops its own host is destroyed once it yields.
    if (slot.running) return;
    // Destroying the root frame also ends a routine it awaits as a temporary, since that object
    // lives in the awaiting frame.
    slot.root.Reset();
    slot.until = nullptr;
    slot.host = nullptr;
    slot.finished = true;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& slot : slots_) {
        if (slot->id == handle.id && slot->host != nullptr) {
            slot->stopped = true;
            RetireIfOver(*slot);
            return;
        }
    }
}

void RoutineScheduler::StopAll(const Behaviour& host) {
    for (auto& slot : slots_) {
        if (slot->host == &host) {
            slot->stopped = true;
            RetireIfOver(*slot);
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(slots_.begin(), slots_.end(), [&](const auto& slot) {
        return slot->id == handle.id && !slot->finished && !slot->stopped;
    });
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(slots_.begin(), slots_.end(), [](const auto& slot) {
        return !slot->finished && !slot->stopped;
    }));
}

template <typename Ready>
void RoutineScheduler::ResumeWhere(Ready isReady) {
    // In phase 8 a routine that waits again is stamped 8 and skipped, as 8 >= 8; phase 9 may
    // resume it.
    const std::uint64_t phaseTick = ++tick_;
    // By index: routines started while we walk are appended and wait for the next phase.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        RoutineSlot& slot = *slots_[i];
        if (slot.finished || slot.stopped || slot.running) continue;
        if (slot.waitTick >= phaseTick || !isReady(slot)) continue;
        Resume(slot);
    }
    Compact();
}

void RoutineScheduler::ResumePhysicsStepWaits() {
    ResumeWhere([](const RoutineSlot& slot) { return slot.wait == WaitKind::PhysicsStep; });
}

void RoutineScheduler::ResumeFrameWaits() {
    const double now = Now();
    ResumeWhere([now](const RoutineSlot& slot) {
        switch (slot.wait) {
            case WaitKind::NextFrame: return true;
            case WaitKind::GameTime: return now >= slot.wakeTime;
            case WaitKind::Until: return slot.until();
            default: return false;
        }
    });
    RunDueCalls();
}

void RoutineScheduler::ResumeEndOfFrameWaits() {
    ResumeWhere([](const RoutineSlot& slot) { return slot.wait == WaitKind::EndOfFrame; });
}

void RoutineScheduler::Compact() {
    if (resumeDepth_ > 0) return;  // a phase further up the stack is still walking the list
    std::erase_if(slots_, [](const auto& slot) { return slot->finished && !slot->running; });
}

void RoutineScheduler::CallLater(Behaviour& host, std::string name, float seconds,
                                 std::function<void()> call) {
    calls_.push_back({&host, std::move(name), std::move(call), Now() + seconds, false});
}

void RoutineScheduler::CancelCalls(const Behaviour& host, std::string_view name) {
    for (DelayedCall& call : calls_) {
        // Only marked here: a delayed call may cancel others while RunDueCalls is walking the
        // list, and erasing would shift its indices.
        if (call.host == &host && (name.empty() || call.name == name)) call.cancelled = true;
    }
}

bool RoutineScheduler::HasCall(const Behaviour& host, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& call) {
        return !call.cancelled && call.host == &host && call.name == name;
    });
}

void RoutineScheduler::ForgetHost(const Behaviour& host) {
    StopAll(host);
    CancelCalls(host, {});
    for (auto& slot : slots_) {
        if (slot->host == &host) slot->host = nullptr;  // a running one must not call back later
    }
}

void RoutineScheduler::RunDueCalls() {
    const double now = Now();
    const std::size_t count = calls_.size();  // calls made by these calls wait for a later frame
    for (std::size_t i = 0; i < count; ++i) {
        if (calls_[i].cancelled || calls_[i].dueTime > now) continue;
        // Marked before it runs, so HasCall no longer reports it and the sweep below drops it.
        calls_[i].cancelled = true;
        // Moved out first, because the call may add calls and make the vector reallocate under it.
        std::function<void()> call = std::move(calls_[i].call);
        call();
    }
    std::erase_if(calls_, [](const DelayedCall& call) { return call.cancelled; });
}

}  // namespace ember
