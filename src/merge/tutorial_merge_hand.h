#pragma once
// The hand of the tutorial's merge step: on the screen it glides from the first dragon to the
// second, jumps back to the first when it arrives, and glides again, once per physics step.
//
// Units and places: the hand is a UI element; where it "is" means its pivot (the fingertip). The
// glide speed is in the units of the hand's parent (canvas units under unscaled panels), so it
// looks the same on every screen size.
#include <glm/vec2.hpp>

#include "platform/runtime/component.h"

namespace ember::ui { class RectTransform; }
namespace ember::units { class Entity; }

namespace ember::merge {

inline constexpr float kMergeHandArrival = 0.1f;  // parent units from the second unit that count as there

class TutorialMergeHand : public Behaviour {
public:
    using Behaviour::Behaviour;

    float speed = 0.0f;                     // parent units per second
    units::Entity* firstEntity = nullptr;   // borrowed: the unit the hand starts from
    units::Entity* secondEntity = nullptr;  // borrowed: the unit it glides to; none: it stays put
    ui::RectTransform* tr = nullptr;        // the hand's own rectangle; none: it stays put

    /// The hand now glides to `ent`, starting over from the first unit.
    void SetSecondTarget(units::Entity* ent);

    /// The hand's pivot in screen pixels (origin bottom left); (0, 0) without a rectangle.
    [[nodiscard]] glm::vec2 ScreenPosition() const;

    void OnPhysicsStep() override;

private:
    /// Where the main camera shows `unit`, in screen pixels; false when there is no camera.
    bool ScreenPositionOf(const units::Entity* unit, glm::vec2& pixels) const;
    void PlaceAt(glm::vec2 pixels);
    [[nodiscard]] float PixelsPerUnit() const;
};

}  // namespace ember::merge
