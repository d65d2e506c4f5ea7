#pragma once
// The arena's safe circle, centred on the world origin. It opens large when a battle starts and
// closes in, a little every physics step, towards half the summed size of the bot zones still
// active (never below minSize); bot zones that stay outside it are eliminated. It holds still
// during fights, chest payouts and results.
#include "platform/runtime/component.h"

namespace ember::arena {

inline constexpr float kDefaultCircleMinSize = 20.0f;  // the smallest the circle closes to
inline constexpr float kCircleHeight = 25.0f;          // the wall's y scale, whatever its size

class CircleZone : public Behaviour {
public:
    /// `zone` is the circle's visual object; its x (= z) scale is the circle's size, read by the
    /// whole arena as a radius around the origin.
    CircleZone(GameObject& object, Transform* zone) : Behaviour(object), zone(zone) {}

    Transform* zone = nullptr;  // borrowed
    float minSize = kDefaultCircleMinSize;
    float speed = 0.0f;  // size per second

    /// Shows or hides the circle and gives it `size` and the closing `speed`.
    void SetSettings(bool active, float size, float speed);
    /// The current size (the x scale of `zone`).
    [[nodiscard]] float Size() const;

    void OnPhysicsStep() override;
};

}  // namespace ember::arena
