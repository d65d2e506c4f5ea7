#pragma once
// A coin on the overlay carrying part of a payout to the balance label: an enemy's coins from
// where it fell, the wheel's and the chests' coin showers. It appears, flies to the balance coin
// in physics steps and adds its money to the displayed balance when it arrives.
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/runtime/component.h"

namespace ember::ui {

inline constexpr float kCoinLandingDistance = 25.0f;         // screen pixels from the target
inline constexpr glm::vec2 kCoinLandingPoint{0.18f, 0.95f};  // fractions of the screen, without a balance coin
inline constexpr float kCoinAppearSeconds = 0.2f;            // s the coin grows before it flies

class RectTransform;

class FlyCoin : public Behaviour {
public:
    using Behaviour::Behaviour;

    float speed = 24.0f;        // canvas units per physics step, before each flight's spread
    float currentSpeed = 0.0f;  // this flight's speed
    std::int32_t moneyCount = 0;  // what the coin adds to the displayed balance
    bool canMove = false;

    /// Puts the coin at the screen point `pixels` (its parent covers the canvas).
    void PlaceAt(glm::vec2 pixels);
    /// The end of the appearance: the coin flies from now on.
    void StartMove() { canMove = true; }

protected:
    void OnStart() override;
    void OnActivate() override;
    void OnPhysicsStep() override;

private:
    Routine Appear();
    void Land();
    [[nodiscard]] glm::vec2 Pixels() const;
    [[nodiscard]] glm::vec2 TargetPixels() const;

    RectTransform* rect_ = nullptr;
    const RectTransform* target_ = nullptr;        // the lobby's balance coin
    const RectTransform* battleTarget_ = nullptr;  // the battle HUD's, first while it shows
    bool wasActivated_ = false;
};

}  // namespace ember::ui
