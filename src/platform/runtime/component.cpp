/*
 * Drives components through creation, activation, deactivation and destruction, and ties
 * behaviours to the runtime's update lists and routines. Enter, Leave and Destroyed are virtual:
 * the base versions keep the created and live flags and run the moments, while Behaviour's
 * versions wrap them with registration and routine clean-up. Routines and delayed calls are handed
 * to the runtime's routine system with this behaviour as their host, and named operations are
 * looked up in a list kept here.
 */
#include "platform/runtime/component.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"

namespace ember {

Transform& Component::GetTransform() const { return object_.GetTransform(); }
Runtime& Component::GetRuntime() const { return object_.GetRuntime(); }

// On an inactive object only the flag changes; Enter reads it when the object next becomes active.
void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!object_.ActiveInHierarchy()) return;
    if (enabled) {
        Enter();
    } else {
        Leave();
    }
}

void Component::Enter() {
    if (!created_) {
        // Set before OnCreate, so a moment that switches the object off and on again cannot create
        // the component twice.
        created_ = true;
        OnCreate();
        if (!object_.ActiveInHierarchy()) return;  // its creation switched the object off
    }
    // A disabled component is still created, only not activated. The live test also covers an
    // OnCreate that led to a nested Enter.
    if (!enabled_ || live_) return;
    live_ = true;
    OnActivate();
}

void Component::Leave() {
    if (!live_) return;
    // Cleared before OnDeactivate, so a nested Leave returns at once and StartRoutine is refused
    // during that moment.
    live_ = false;
    OnDeactivate();
}

void Component::Destroyed() {
    Leave();
    if (created_) OnDestroy();
}

Behaviour::~Behaviour() = default;

void Behaviour::Enter() {
    const bool wasLive = IsActiveAndEnabled();
    Component::Enter();
    // Tested again after the base call because OnCreate or OnActivate may have disabled the
    // behaviour, which must then stay unregistered.
    if (!wasLive && IsActiveAndEnabled()) GetRuntime().Register(*this);
}

void Behaviour::Leave() {
    if (!IsActiveAndEnabled()) return;
    Component::Leave();
    GetRuntime().Routines().StopAll(*this);
    GetRuntime().Unregister(*this);
}

void Behaviour::Destroyed() {
    // The base calls the virtual Leave, so a live behaviour is stopped and unregistered there
    // first; the calls below also run for one that was not live.
    Component::Destroyed();
    GetRuntime().Routines().ForgetHost(*this);
    GetRuntime().Unregister(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!IsActiveAndEnabled()) {
        log::Linef("Routine not started: {} is inactive", Object().Name());
        return {};
    }
    return GetRuntime().Routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) { GetRuntime().Routines().Stop(handle); }
void Behaviour::StopAllRoutines() { GetRuntime().Routines().StopAll(*this); }

void Behaviour::DefineOperation(std::string name, std::function<void()> operation) {
    for (NamedOperation& existing : operations_) {
        if (existing.name == name) {
            // Redefining a name replaces its operation in place, so names stay unique in the list.
            existing.operation = std::move(operation);
            return;
        }
    }
    operations_.push_back({std::move(name), std::move(operation)});
}

bool Behaviour::HasOperation(std::string_view name) const {
    return std::any_of(operations_.begin(), operations_.end(),
                       [&](const NamedOperation& op) { return op.name == name; });
}

bool Behaviour::CallOperation(std::string_view name) {
    for (NamedOperation& op : operations_) {
        if (op.name == name) {
            op.operation();
            return true;
        }
    }
    log::Linef("{} has no operation {}", Object().Name(), name);
    return false;
}

void Behaviour::Invoke(std::string name, float seconds) {
    // Copied because `name` is moved into the call's own label while the closure needs it too. The
    // operation is looked up when the call fires, so one defined or replaced in the meantime is
    // the one that runs.
    std::string called = name;
    GetRuntime().Routines().CallLater(*this, std::move(name), seconds,
                                      [this, called = std::move(called)] { CallOperation(called); });
}

void Behaviour::CallLater(float seconds, std::function<void()> call) {
    GetRuntime().Routines().CallLater(*this, {}, seconds, std::move(call));
}

void Behaviour::CancelInvoke(std::string_view name) { GetRuntime().Routines().CancelCalls(*this, name); }

bool Behaviour::IsInvoking(std::string_view name) const {
    return GetRuntime().Routines().HasCall(*this, name);
}

}  // namespace ember
