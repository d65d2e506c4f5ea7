#pragma once
// An object's animation state machine as a component. It advances with game time each frame and
// turns animation events into calls of the named operations of the object's behaviours
// (Behaviour::DefineOperation), such as a unit's "AttackVFX".
#include <memory>
#include <string_view>

#include "platform/anim/animator.h"
#include "platform/runtime/component.h"

namespace ember::anim {

class AnimationController : public Behaviour {
public:
    AnimationController(GameObject& object, std::shared_ptr<const AnimatorDesc> desc)
        : Behaviour(object), animator_(std::move(desc)) {}

    bool SetTrigger(std::string_view name) { return animator_.SetTrigger(name); }
    void ResetTrigger(std::string_view name) { animator_.ResetTrigger(name); }
    void SetFloat(std::string_view name, float value) { animator_.SetFloat(name, value); }
    [[nodiscard]] float GetFloat(std::string_view name) const { return animator_.GetFloat(name); }
    bool Play(std::string_view state) { return animator_.Play(state); }
    [[nodiscard]] std::string_view CurrentState() const { return animator_.CurrentState(); }
    [[nodiscard]] float NormalizedTime() const { return animator_.NormalizedTime(); }
    [[nodiscard]] Animator& GetAnimator() { return animator_; }

    void OnFrame() override;

private:
    void Dispatch(std::string_view operation);
    Animator animator_;
};

}  // namespace ember::anim
