#pragma once
// The frame counter label: every `updateTime` seconds of game time it shows the frame rate of the
// frame at hand, or "Pause" while game time does not run at its normal pace. Its refresh waits on
// game time, so it stands still (and keeps its last words) while the game is paused.
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/routine.h"

namespace ember::ui {

class Text;

/// What the label shows for a frame of `frameSeconds` at `timeScale`: "Pause" unless the scale is
/// 1, else "FPS :" and the rounded rate (halves to the even neighbour); nothing for a frame of no
/// length, which has no rate.
[[nodiscard]] std::string FpsText(float timeScale, float frameSeconds);

class FpsCounter : public Behaviour {
public:
    using Behaviour::Behaviour;

    float updateTime = 0.5f;  // s of game time between refreshes; set by the scene

protected:
    void OnStart() override;

private:
    Routine Refresh();

    Text* label_ = nullptr;  // on its own object, taken when it starts
};

}  // namespace ember::ui
