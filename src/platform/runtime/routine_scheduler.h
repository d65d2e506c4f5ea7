#pragma once
// Owns every started routine and every delayed call, and resumes them at their frame phases.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/routine.h"

namespace ember {

class Behaviour;
class Clock;

// The bookkeeping of one started routine; nested routines share their root's slot.
struct RoutineSlot {
    Routine root;
    Behaviour* host = nullptr;
    std::uint64_t id = 0;
    std::coroutine_handle<> leaf;    // the innermost frame, resumed when the wait is over
    WaitKind wait = WaitKind::None;
    std::uint64_t waitTick = 0;      // phase tick at which the wait began
    double wakeTime = 0.0;
    std::function<bool()> until;
    bool running = false;
    bool stopped = false;
    bool finished = false;
    class RoutineScheduler* scheduler = nullptr;

    void Wait(WaitKind kind, std::coroutine_handle<> handle);
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Takes the routine and runs its first step now.
    RoutineHandle Start(Behaviour& host, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Behaviour& host);
    [[nodiscard]] bool IsRunning(RoutineHandle handle) const;
    [[nodiscard]] std::size_t RunningCount() const;

    /// Calls `call` once `seconds` of game time have passed (checked once a frame).
    void CallLater(Behaviour& host, std::string name, float seconds, std::function<void()> call);
    void CancelCalls(const Behaviour& host, std::string_view name);  // empty name: all of them
    [[nodiscard]] bool HasCall(const Behaviour& host, std::string_view name) const;
    /// Drops everything the host owns (its destruction).
    void ForgetHost(const Behaviour& host);

    // The frame phases that resume waits, in the order the frame calls them.
    void ResumePhysicsStepWaits();
    void ResumeFrameWaits();     // next-frame and due timed waits, then due delayed calls
    void ResumeEndOfFrameWaits();

    [[nodiscard]] double Now() const;
    [[nodiscard]] std::uint64_t Tick() const { return tick_; }

private:
    struct DelayedCall {
        Behaviour* host = nullptr;
        std::string name;
        std::function<void()> call;
        double dueTime = 0.0;
        bool cancelled = false;
    };

    void Resume(RoutineSlot& slot);
    void RetireIfOver(RoutineSlot& slot);
    template <typename Ready>
    void ResumeWhere(Ready isReady);
    void Compact();
    void RunDueCalls();

    const Clock& clock_;
    std::vector<std::unique_ptr<RoutineSlot>> slots_;
    std::vector<DelayedCall> calls_;
    std::uint64_t nextId_ = 1;
    std::uint64_t tick_ = 0;
    int resumeDepth_ = 0;
};

}  // namespace ember
