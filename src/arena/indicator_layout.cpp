/*
 * Once a frame the shown panels and the shown fixed parts become boxes in screen pixels,
 * LayOutLabels works out a vertical shift for each panel, and the panels receive those shifts.
 * Panels, labels and lifts run in parallel, so an index means the same panel in all three. The
 * list of panels is kept until the next frame, where it tells new panels from old.
 */
#include "arena/indicator_layout.h"

#include <algorithm>
#include <optional>

#include "arena/entity_zone_target_indicator.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/ui_elements.h"

namespace ember::arena {
namespace {

LabelBox ScreenBoxOf(const ui::RectTransform& rect) {
    const ui::ResolvedRect resolved = rect.Resolve();
    // Starts at the pivot, not at a zero box, which would stretch the result to the screen's
    // origin.
    LabelBox box{glm::vec2(resolved.Pivot()), glm::vec2(resolved.Pivot())};
    for (const glm::vec2 corner : resolved.Corners()) box = {glm::min(box.min, corner), glm::max(box.max, corner)};
    return box;
}

}  // namespace

std::vector<EntityZoneTargetIndicator*> IndicatorLayout::ShownPanels() const {
    std::vector<EntityZoneTargetIndicator*> panels;
    if (indicatorParent == nullptr || !indicatorParent->ActiveInHierarchy()) return panels;
    for (std::size_t i = 0; i < indicatorParent->ChildCount(); ++i) {
        const GameObject* child = &indicatorParent->Child(i);
        auto* panel = child->GetComponent<EntityZoneTargetIndicator>();
        if (panel == nullptr || !child->ActiveInHierarchy() || !panel->IsPlaced()) continue;
        if (panel->TargetIndicator == nullptr || !panel->TargetIndicator->ActiveInHierarchy()) continue;
        panels.push_back(panel);
    }
    return panels;
}

std::vector<LabelBox> IndicatorLayout::FixedBoxes() const {
    std::vector<LabelBox> boxes;
    for (const GameObject* part : fixedParts) {
        if (part == nullptr || !part->ActiveInHierarchy()) continue;
        if (const auto* rect = part->GetComponent<ui::RectTransform>()) boxes.push_back(ScreenBoxOf(*rect));
    }
    return boxes;
}

void IndicatorLayout::OnLateFrame() {
    const std::vector<EntityZoneTargetIndicator*> panels = ShownPanels();
    std::vector<LabelToPlace> labels;
    labels.reserve(panels.size());
    for (const EntityZoneTargetIndicator* panel : panels) labels.push_back({panel->WantedBox(), panel->isPlayerLabel});
    const std::optional<ui::ResolvedRect> canvas = canvasRect != nullptr ? std::optional(canvasRect->Resolve()) : std::nullopt;
    // Boxes are in pixels but kLabelGap is in canvas units: at scale 1.5 the gap of 6 becomes 9
    // pixels.
    const float scale = canvas ? canvas->scale.x : 1.0f;
    const float height = canvas ? canvas->Size().y * scale : 0.0f;
    const std::vector<float> lifts = LayOutLabels(labels, FixedBoxes(), kLabelGap * scale, height);
    for (std::size_t i = 0; i < panels.size(); ++i) {
        // A panel hidden for a single frame drops out of wasShown_ and counts as fresh again when
        // it returns.
        const bool isFresh = std::find(wasShown_.begin(), wasShown_.end(), panels[i]) == wasShown_.end();
        panels[i]->SetLift(lifts[i], isFresh);
    }
    wasShown_ = panels;
}

}  // namespace ember::arena
