#include "merge/merge_slot.h"

#include "platform/runtime/game_object.h"
#include "platform/visual/mesh_renderer.h"

namespace ember::merge {

void MergeSlot::OnCreate() {
    tr = &GetTransform();
    // Every renderer already owns its material, so a cell's tint never reaches another cell.
    meshRenderer = Object().GetComponent<MeshRenderer>();
}

void MergeSlot::SetSlotState(MergeSlotState state, glm::vec4 color) {
    state_ = state;
    if (meshRenderer == nullptr) return;
    meshRenderer->GetMaterial().color = color;
    meshRenderer->SetMesh(state == MergeSlotState::Dotted ? dottedSlot : defaultSlot);
}

}  // namespace ember::merge
