#pragma once
// A coin on the battle HUD carrying part of an enemy's pay to the balance label. It appears
// where the enemy fell and adds its money to the displayed balance when it arrives.
// STAND-IN: the coin's curved flight to the balance label and its sound join it with the result
// screen; until then it glides straight to the top of the screen and lands after a fixed time.
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/runtime/component.h"

namespace ember::ui {

inline constexpr float kCoinFlightSeconds = 0.8f;            // s from the enemy to the label
inline constexpr glm::vec2 kCoinLandingPoint{0.18f, 0.95f};  // fractions of the screen: the money label

class FlyCoin : public Behaviour {
public:
    using Behaviour::Behaviour;

    std::int32_t moneyCount = 0;  // what the coin adds to the displayed balance

    /// Puts the coin at the screen point `pixels` (its parent covers the canvas).
    void PlaceAt(glm::vec2 pixels);

protected:
    void OnActivate() override;

private:
    Routine Fly();
    void Land();
    [[nodiscard]] glm::vec2 Pixels() const;
};

}  // namespace ember::ui
