#pragma once
// Components live on objects. A Component has the lifecycle moments; a Behaviour adds the
// per-frame moments, routines, delayed calls and named operations.
//
// Moments, as the runtime calls them:
//   OnCreate      once, when its object is first active in the hierarchy (or when added to one)
//   OnActivate    each time it becomes active and enabled (inside SetActive / SetEnabled)
//   OnDeactivate  each time it stops being active and enabled
//   OnStart       once, before its first physics step or frame update, whichever comes first
//   OnPhysicsStep every physics step;  OnFrame every frame;  OnLateFrame after navigation
//   OnDestroy     when the component or its object is destroyed
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/routine.h"

namespace ember {

class GameObject;
class Runtime;
class Transform;
struct PointerEvent;
namespace physics { class Collider; }

class Component {
public:
    explicit Component(GameObject& object) : object_(object) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    [[nodiscard]] GameObject& Object() const { return object_; }
    [[nodiscard]] Transform& GetTransform() const;
    [[nodiscard]] Runtime& GetRuntime() const;

    [[nodiscard]] bool Enabled() const { return enabled_; }
    /// Switching a component off on an active object runs OnDeactivate at once; on runs OnActivate.
    void SetEnabled(bool enabled);
    [[nodiscard]] bool IsActiveAndEnabled() const { return live_; }

protected:
    virtual void OnCreate() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Runtime;
    friend class Behaviour;
    virtual void Enter();      // became active and enabled
    virtual void Leave();      // stopped being active and enabled
    virtual void Destroyed();  // runs OnDestroy if it was ever created

    GameObject& object_;    // the object owns its components
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;     // active in the hierarchy and enabled, with OnActivate run
};

class Behaviour : public Component {
public:
    using Component::Component;
    ~Behaviour() override;

    /// Runs the routine's first step now; it then lives until it ends, is stopped, or this
    /// behaviour's object is deactivated or destroyed. Refused (logged) while inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    /// Names an operation so animation events and delayed calls can reach it by name.
    void DefineOperation(std::string name, std::function<void()> operation);
    /// Runs the named operation; false (and a log line) when this behaviour has none of that name.
    bool CallOperation(std::string_view name);
    [[nodiscard]] bool HasOperation(std::string_view name) const;

    /// Delayed calls on the game clock (a time scale of 0 holds them).
    void Invoke(std::string name, float seconds);  // calls the named operation later
    void CallLater(float seconds, std::function<void()> call);
    void CancelInvoke(std::string_view name = {});
    [[nodiscard]] bool IsInvoking(std::string_view name) const;

    [[nodiscard]] bool HasStarted() const { return started_; }

    // Moments called by the runtime and its systems.
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnTriggerEnter(physics::Collider& /*other*/) {}
    virtual void OnTriggerStay(physics::Collider& /*other*/) {}
    virtual void OnPointerPress(const PointerEvent& /*event*/) {}
    virtual void OnPointerDrag(const PointerEvent& /*event*/) {}
    virtual void OnPointerRelease(const PointerEvent& /*event*/) {}

private:
    friend class Runtime;
    void Enter() override;
    void Leave() override;
    void Destroyed() override;

    struct NamedOperation {
        std::string name;
        std::function<void()> operation;
    };
    std::vector<NamedOperation> operations_;
    bool started_ = false;
    std::size_t updateSlot_ = 0;  // index in the runtime's update list + 1; 0 = not listed
};

}  // namespace ember
