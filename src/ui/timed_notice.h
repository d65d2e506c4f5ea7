#pragma once
// A notice that hides itself a moment after it is shown, so whoever shows it never has to.
#include "platform/runtime/component.h"

namespace ember::ui {

inline constexpr float kNoticeSeconds = 1.5f;  // s on screen

class TimedNotice : public Behaviour {
public:
    using Behaviour::Behaviour;

    float seconds = kNoticeSeconds;  // on screen each time it is shown

protected:
    void OnActivate() override;

private:
    Routine HideLater();
};

}  // namespace ember::ui
