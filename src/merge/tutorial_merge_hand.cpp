#include "merge/tutorial_merge_hand.h"

#include <glm/geometric.hpp>

#include "platform/camera/camera.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui_elements.h"
#include "units/entity.h"

namespace ember::merge {

void TutorialMergeHand::SetSecondTarget(units::Entity* ent) {
    secondEntity = ent;
    if (glm::vec2 start; ScreenPositionOf(firstEntity, start)) PlaceAt(start);
}

void TutorialMergeHand::OnPhysicsStep() {
    glm::vec2 from;
    glm::vec2 to;
    // Without a first unit (cell 1 was empty when the board was laid out) there is nowhere to
    // start from: the hand waits instead of gliding from a made-up point.
    if (tr == nullptr || !ScreenPositionOf(secondEntity, to) || !ScreenPositionOf(firstEntity, from)) return;
    const float pixelsPerUnit = PixelsPerUnit();
    const glm::vec2 at = ScreenPosition();
    const glm::vec2 towards = to - at;
    const float reach = speed * kPhysicsStep * pixelsPerUnit;
    const float distance = glm::length(towards);
    const glm::vec2 next = distance <= reach ? to : at + towards * (reach / distance);
    PlaceAt(glm::length(to - next) < kMergeHandArrival * pixelsPerUnit ? from : next);
}

glm::vec2 TutorialMergeHand::ScreenPosition() const { return tr != nullptr ? tr->Resolve().Pivot() : glm::vec2(0.0f); }

bool TutorialMergeHand::ScreenPositionOf(const units::Entity* unit, glm::vec2& pixels) const {
    const camera::Camera* camera = camera::Camera::Main(GetRuntime());
    if (unit == nullptr || camera == nullptr) return false;
    pixels = glm::vec2(camera->WorldToScreenPoint(unit->GetTransform().Position()));
    return true;
}

// The pivot moves with the anchored position times the parents' scale (the panels are not turned).
void TutorialMergeHand::PlaceAt(glm::vec2 pixels) {
    if (tr == nullptr) return;
    tr->desc.anchoredPosition += (pixels - ScreenPosition()) / PixelsPerUnit();
}

float TutorialMergeHand::PixelsPerUnit() const {
    if (tr == nullptr || tr->desc.scale.x == 0.0f) return 1.0f;
    const float scale = tr->Resolve().scale.x / tr->desc.scale.x;
    return scale > 0.0f ? scale : 1.0f;
}

}  // namespace ember::merge
