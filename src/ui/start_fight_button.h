#pragma once
// The fight button's call for attention: it blinks while the player cannot pay for a unit, so the
// battle is the way on, and stands idle otherwise. The blink itself is the button's state
// animation, which content describes.
#include <string_view>

#include "platform/runtime/component.h"

namespace ember::ui {

class UiStateAnimator;

inline constexpr std::string_view kFightBlinkTrigger = "Blink";
inline constexpr std::string_view kFightIdleTrigger = "Idle";

class StartFightButton : public Behaviour {
public:
    using Behaviour::Behaviour;

    /// The trigger the last physics step set.
    [[nodiscard]] std::string_view Trigger() const { return trigger_; }

protected:
    void OnPhysicsStep() override;

private:
    std::string_view trigger_ = kFightIdleTrigger;
};

}  // namespace ember::ui
