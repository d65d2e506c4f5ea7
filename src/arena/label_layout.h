#pragma once
// The screen-space layout of the zones' labels: each label keeps its wanted place unless it would
// cover a label placed before it or one of the fixed parts of the HUD (the movement hint, the
// joystick, the circle's marker); then it moves just clear of them, up the screen, or down when
// up would leave the screen. A pure function of its input, so the same scene lays out the same
// way every frame and the labels do not jitter.
//
// Boxes are screen pixels, origin at the bottom left.
#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>

namespace ember::arena {

struct LabelBox {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    [[nodiscard]] LabelBox Moved(float dy) const { return {{min.x, min.y + dy}, {max.x, max.y + dy}}; }
    /// Whether the two boxes share more than an edge, with `gap` pixels kept between them.
    [[nodiscard]] bool Overlaps(const LabelBox& other, float gap) const {
        return min.x < other.max.x + gap && other.min.x < max.x + gap && min.y < other.max.y + gap &&
               other.min.y < max.y + gap;
    }
};

struct LabelToPlace {
    LabelBox wanted;
    bool isFirst = false;  // placed before the others (the player's own label keeps its place)
};

/// The vertical shift of each label (same order as `labels`) that keeps the labels clear of each
/// other and of `fixed`, `gap` pixels apart, within a screen `screenHeight` pixels tall. Labels are
/// placed first-flagged first, then from the bottom of the screen up (ties left to right, then by
/// their order), each moved as little as it takes.
[[nodiscard]] std::vector<float> LayOutLabels(const std::vector<LabelToPlace>& labels, const std::vector<LabelBox>& fixed,
                                              float gap, float screenHeight);

}  // namespace ember::arena
