#pragma once
// How one unit model looks. The designer's part comes from the unit's template (body colour, scale
// and level marks, see content/unit_template.h); the art adds what every level of a line wears, so
// that levels 1 to 15 tell apart at a glance on the board: wing skin and bellies grow golden, back
// spikes add up, and the top levels wear a crown and glowing eyes.
#include <glm/glm.hpp>

#include "core/unit_catalogue.h"

namespace ember::content {
struct UnitTemplate;
}

namespace ember::art {

struct UnitLook {
    core::UnitLine line = core::UnitLine::Dragon;
    int level = 1;                                // 1..15, clamped when built
    glm::vec4 bodyColour{0.4f, 0.8f, 0.3f, 1.0f};
    glm::vec4 accentColour{1.0f, 0.9f, 0.6f, 1.0f};  // belly, wing skin, chest bands
    glm::vec4 hornColour{1.0f, 0.97f, 0.88f, 1.0f};
    float scale = 1.0f;      // uniform, baked into the model so the board needs no per-level scale
    int hornCount = 0;       // horns on the head (0..8)
    int gemCount = 0;        // gems on a chest's front (0..8)
    int spikeCount = 0;      // spikes along the back (0..15)
    bool hasCrown = false;
    float glow = 0.0f;       // 0..1: eyes and gems light up, for the highest levels
    bool hasWeapon = false;  // monsters carry a club
};

/// What `level` (clamped to 1..15) of `line` wears; body colour, scale and marks keep their
/// defaults until a template's look sets them.
UnitLook DefaultUnitLook(core::UnitLine line, int level);

/// The look of a unit template: its level's wear with the template's body colour, scale and marks
/// (horns on the dragon and monster lines, gems on a chest).
UnitLook TemplateLook(const content::UnitTemplate& unit);

}  // namespace ember::art
