#pragma once
// The animated on/off switch of the settings panel: a handle that slides across its track when the
// toggle changes and takes the on or off look once it arrives. Off is the handle's place as laid
// out; on is that place mirrored through the track's centre.
#include <string>

#include <glm/vec2.hpp>

#include "platform/runtime/component.h"
#include "platform/runtime/routine.h"

namespace ember::ui {

class Image;
class RectTransform;
class Toggle;

inline constexpr float kSwitchHandleStep = 10.0f;  // canvas units per frame: a 60-unit track in six frames
inline constexpr float kSwitchArrivedSquared = 1e-10f;

class SwitchToggle : public Behaviour {
public:
    using Behaviour::Behaviour;

    // Set by the scene builder.
    RectTransform* handle = nullptr;
    std::string activeSprite;
    std::string unactiveSprite;

    // Taken when the switch is created.
    Toggle* toggle = nullptr;       // on the switch's own object, so the two go together
    Image* handlerImg = nullptr;    // the handle's image
    glm::vec2 handlePosition{0.0f};  // the off place

    /// Slides the handle towards `on`'s place, then shows its look.
    void OnSwitch(bool on);

protected:
    void OnCreate() override;
    void OnActivate() override;

private:
    void PlaceAtOnce();
    [[nodiscard]] glm::vec2 Target(bool on) const { return on ? -handlePosition : handlePosition; }
    Routine MoveHandle(bool on);

    RoutineHandle moving_{};
};

}  // namespace ember::ui
