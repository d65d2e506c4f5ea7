/*
 * Links nested routines into one chain and records what a suspended one waits for. Every frame in
 * a chain shares the slot of the routine that was started, so a wait made deep inside still marks
 * the innermost frame as the one the scheduler resumes.
 */
#include "platform/runtime/routine.h"

#include "platform/runtime/routine_scheduler.h"

namespace ember {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> self) noexcept {
    promise_type& promise = self.promise();
    if (promise.parent) return promise.parent;  // a nested routine hands control back to its caller
    // Only a started routine gets here, since a nested one has a parent; the slot is retired once
    // control is back in the scheduler.
    if (promise.slot != nullptr) promise.slot->finished = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept {
    promise_type& child = handle_.promise();
    child.parent = caller;
    child.slot = caller.promise().slot;
    return handle_;  // start the nested routine at once, in the caller's step
}

void NextFrame::await_suspend(Routine::Handle handle) const noexcept {
    handle.promise().slot->Wait(WaitKind::NextFrame, handle);
}

void EndOfFrame::await_suspend(Routine::Handle handle) const noexcept {
    handle.promise().slot->Wait(WaitKind::EndOfFrame, handle);
}

void NextPhysicsStep::await_suspend(Routine::Handle handle) const noexcept {
    handle.promise().slot->Wait(WaitKind::PhysicsStep, handle);
}

void WaitGameTime::await_suspend(Routine::Handle handle) const noexcept {
    RoutineSlot& slot = *handle.promise().slot;
    slot.Wait(WaitKind::GameTime, handle);
    // Begun at 10.0 with 1.5 seconds, the wait is due at 11.5.
    slot.wakeTime = slot.scheduler->Now() + seconds;
}

void WaitUntil::await_suspend(Routine::Handle handle) {
    RoutineSlot& slot = *handle.promise().slot;
    slot.Wait(WaitKind::Until, handle);
    slot.until = std::move(condition);
}

}  // namespace ember
