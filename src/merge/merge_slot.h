#pragma once
// One cell of the merge board and its two looks: the normal cell and the dotted drop target. In
// this game a look is a whole cell model, so a change of look swaps the renderer's mesh, and the
// colour tints it.
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "platform/runtime/component.h"

namespace ember {
class MeshRenderer;
}

namespace ember::merge {

enum class MergeSlotState : std::int32_t { Default = 0, Dotted = 1 };

// Cell tints (RGBA).
inline constexpr glm::vec4 kSlotGrey{0.6f, 0.6f, 0.6f, 0.7f};                          // normal look
inline constexpr glm::vec4 kSlotGreen{0.0f, 1.0f, 0.0f, 1.0f};                         // move, merge or stay
inline constexpr glm::vec4 kSlotAmber{1.0f, 172.0f / 255.0f, 28.0f / 255.0f, 0.7f};    // swap

class MergeSlot : public Component {
public:
    MergeSlot(GameObject& object, std::string defaultSlot, std::string dottedSlot)
        : Component(object), defaultSlot(std::move(defaultSlot)), dottedSlot(std::move(dottedSlot)) {}

    std::string defaultSlot;  // the look in state Default
    std::string dottedSlot;   // the look in state Dotted

    // Taken when the component is created.
    Transform* tr = nullptr;                 // a unit in the cell stands at its position
    MeshRenderer* meshRenderer = nullptr;    // the cell's own renderer; may be none

    /// Tints the cell with `color`, then gives it the look of `state`.
    void SetSlotState(MergeSlotState state, glm::vec4 color);
    [[nodiscard]] MergeSlotState State() const { return state_; }

protected:
    void OnCreate() override;

private:
    MergeSlotState state_ = MergeSlotState::Default;
};

}  // namespace ember::merge
