#pragma once
// The on-screen indicator of a zone, as far as the zones use it: they move it every frame while
// their ring shows and hide it otherwise. The battle HUD's indicator panel (its totals, chest
// money and border pinning) implements these two calls; until it exists no indicator is handed
// out, and the zones keep every call behind a null check.
#include "platform/runtime/component.h"

namespace ember::arena {

class EntityZoneTargetIndicator : public Behaviour {
public:
    using Behaviour::Behaviour;

    /// Moves the indicator one frame's worth towards its place above its zone.
    virtual void SetIndicatorPosition() = 0;
    /// Hides the visible part of the indicator; the component itself stays active.
    virtual void HideIndicator() = 0;
};

}  // namespace ember::arena
