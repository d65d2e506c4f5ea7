/*
 * Keeps one level label per board cell in step with the unit standing there. Each late frame it
 * asks the grid for each cell's unit, hides the badge if there is none to show, and otherwise
 * projects the unit's position to the screen and rewrites the label.
 */
#include "ui/level_badges.h"

#include <string>

#include "merge/merge_grid.h"
#include "platform/camera/camera.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui_elements.h"
#include "units/entity.h"

namespace ember::ui {

// Cells count from 1 and the vector from 0: cell 1 is entry 0, while cell 0 is refused.
const LevelBadges::Badge* LevelBadges::BadgeOf(int cell) const {
    if (cell < 1 || cell > static_cast<int>(badges_.size())) return nullptr;
    return &badges_[static_cast<std::size_t>(cell - 1)];
}

void LevelBadges::OnLateFrame() {
    const merge::MergeGrid* grid = merge::MergeGrid::Instante;
    const camera::Camera* camera = camera::Camera::Main(GetRuntime());
    const auto* layer = Object().GetComponent<RectTransform>();
    // Leaving here keeps the badges as the last complete pass left them.
    if (grid == nullptr || camera == nullptr || layer == nullptr) return;
    const float scale = layer->Resolve().scale.x;
    for (std::size_t k = 0; k < badges_.size(); ++k) {
        const Badge& badge = badges_[k];
        const units::Entity* unit = grid->EntityAt(static_cast<int>(k) + 1);
        const bool isShown = unit != nullptr && unit->Object().ActiveInHierarchy();
        badge.object->SetActive(isShown);
        if (!isShown) continue;
        const glm::vec3 screen = camera->WorldToScreenPoint(unit->tr->Position());
        auto* rect = badge.object->GetComponent<RectTransform>();
        rect->desc.anchorMin = rect->desc.anchorMax = glm::vec2(0.0f);
        // The offset is added after the division, so it stays in canvas units and scales with the
        // canvas.
        rect->desc.anchoredPosition = glm::vec2(screen) / scale + kBadgeOffset;
        // Stored levels start at 0, so a stored 2 is shown as "3".
        badge.label->text = std::to_string(static_cast<int>(unit->entityLVL) + 1);
    }
}

}  // namespace ember::ui
