#pragma once
// The copy of a newly found card that flies from the popup to the collection button when the
// popup's "Get it!" is pressed. Showing it plays its flight; the flight's end hides it
// (DisableObject), so nothing else needs to.
#include <glm/glm.hpp>

#include "platform/runtime/component.h"

namespace ember::ui {

class RectTransform;

inline constexpr float kFlyCardHoldSeconds = 0.2f;    // s the card stays where the popup showed it
inline constexpr float kFlyCardFlightSeconds = 0.6f;  // s from there to the collection button
inline constexpr float kFlyCardEndScale = 0.3f;       // of its size when it reaches the button

class FlyCard : public Behaviour {
public:
    using Behaviour::Behaviour;

    const RectTransform* from = nullptr;  // where the flight starts (the popup's picture)
    const RectTransform* to = nullptr;    // where it ends (the collection button)

    /// The end of the flight: the card is hidden.
    void DisableObject();

protected:
    void OnActivate() override;

private:
    Routine Fly();
    void PlaceAt(glm::vec2 pixels, float scale);
};

}  // namespace ember::ui
