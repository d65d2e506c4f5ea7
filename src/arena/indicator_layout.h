#pragma once
// Lays out the zones' panels on the battle HUD once every frame, after the zones have moved
// theirs: the panels under `indicatorParent` that show are kept clear of each other and of the
// fixed parts of the HUD in `fixedParts` (those shown), through LayOutLabels. A panel that has
// just appeared is put in its laid-out place at once; the others glide there.
#include <vector>

#include "arena/label_layout.h"
#include "platform/runtime/component.h"

namespace ember::ui { class RectTransform; }

namespace ember::arena {

class EntityZoneTargetIndicator;

inline constexpr float kLabelGap = 6.0f;  // canvas units kept between two laid-out boxes

class IndicatorLayout : public Behaviour {
public:
    using Behaviour::Behaviour;

    const GameObject* indicatorParent = nullptr;   // borrowed: the battle HUD the panels sit under
    std::vector<const GameObject*> fixedParts;     // borrowed: what no panel may cover
    const ui::RectTransform* canvasRect = nullptr;  // borrowed: the overlay canvas, for its scale

    void OnLateFrame() override;

private:
    [[nodiscard]] std::vector<EntityZoneTargetIndicator*> ShownPanels() const;
    [[nodiscard]] std::vector<LabelBox> FixedBoxes() const;
    std::vector<EntityZoneTargetIndicator*> wasShown_;  // last frame's, to tell the fresh ones
};

}  // namespace ember::arena
