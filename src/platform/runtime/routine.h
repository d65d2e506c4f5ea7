#pragma once
// Routines: C++20 coroutines hosted by a behaviour. A routine runs until it waits and resumes
// later on the main thread, at the phase of the frame its wait names:
//
//     Routine Banner::Play() {
//         Show();
//         co_await WaitGameTime{1.5f};  // game time: a time scale of 0 holds it
//         co_await NextFrame{};
//         co_await OtherRoutine();      // runs the other routine to its end first
//         Hide();
//     }
//
// `Behaviour::StartRoutine` runs the first step at once, up to the first wait. Deactivating or
// destroying the host, or StopAllRoutines, ends its routines.
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/runtime/coroutine_compat.h"

namespace ember {

struct RoutineSlot;

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineSlot* slot = nullptr;        // bookkeeping of the started routine this frame runs in
        std::coroutine_handle<> parent;     // the routine awaiting this one, if nested

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }  // game code throws nothing
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    [[nodiscard]] bool IsValid() const { return static_cast<bool>(handle_); }
    [[nodiscard]] bool IsDone() const { return !handle_ || handle_.done(); }

    // Awaiting a routine from another runs it as a nested step of the caller.
    bool await_ready() const noexcept { return IsDone(); }
    std::coroutine_handle<> await_suspend(Handle caller) noexcept;
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

enum class WaitKind : std::uint8_t { None, NextFrame, EndOfFrame, PhysicsStep, GameTime, Until };

/// Resumes in the next frame, after the frame updates.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

/// Resumes at the end of this frame (after the late update), or of the next one when already there.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

/// Resumes after the next physics step (after its collision pass); none run while time stands still.
struct NextPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

/// Resumes in the first frame at or after `seconds` of game time from now (at least one frame).
struct WaitGameTime {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

/// Resumes in the first frame (after the frame updates) in which `condition` holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};

/// Names a started routine so it can be stopped; a default handle names none.
struct RoutineHandle {
    std::uint64_t id = 0;
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace ember
