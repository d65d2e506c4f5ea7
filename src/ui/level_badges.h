#pragma once
// A small level number at the foot of every unit on the board, so neighbouring levels, whose
// models differ little at phone size, are told apart at a glance. The badges follow their units,
// a held one included, and hide on empty cells.
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/component.h"

namespace ember::ui {

class RectTransform;
class Text;

inline constexpr glm::vec2 kBadgeOffset{-42.0f, -10.0f};  // canvas units from a unit's foot on screen

class LevelBadges : public Behaviour {
public:
    struct Badge {
        GameObject* object = nullptr;  // child of this object, which covers the canvas
        Text* label = nullptr;
    };

    LevelBadges(GameObject& object, std::vector<Badge> badges) : Behaviour(object), badges_(std::move(badges)) {}

    /// The badge of board cell `cell` (1 to 16); null for another number.
    [[nodiscard]] const Badge* BadgeOf(int cell) const;

protected:
    void OnLateFrame() override;

private:
    std::vector<Badge> badges_;  // cell 1 first
};

}  // namespace ember::ui
