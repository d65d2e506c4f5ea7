/*
 * Labels are placed one at a time in a fixed order; each is tested against the boxes already
 * placed and then joins them, so later labels yield to earlier ones.
 */
#include "arena/label_layout.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>

namespace ember::arena {
namespace {

// Pushes `box` past every placed box it meets, always the same way: each push clears one box for
// good, so there are at most as many pushes as placed boxes.
float ShiftClear(const LabelBox& box, const std::vector<LabelBox>& placed, float gap, bool up) {
    float shift = 0.0f;
    for (std::size_t pushes = 0; pushes <= placed.size(); ++pushes) {
        const LabelBox at = box.Moved(shift);
        const auto hit = std::find_if(placed.begin(), placed.end(), [&](const LabelBox& other) { return at.Overlaps(other, gap); });
        if (hit == placed.end()) return shift;
        // Measured from the unshifted box, so each push replaces the last one: a box from 10 to 30
        // against one from 20 to 50 with gap 6 gives 46 up or -16 down.
        shift = up ? hit->max.y + gap - box.min.y : hit->min.y - gap - box.max.y;
    }
    return shift;
}

}  // namespace

std::vector<float> LayOutLabels(const std::vector<LabelToPlace>& labels, const std::vector<LabelBox>& fixed, float gap,
                                float screenHeight) {
    std::vector<std::size_t> order(labels.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const LabelToPlace& l = labels[a];
        const LabelToPlace& r = labels[b];
        // false sorts before true, hence the negated flag; the index settles full ties, as
        // std::sort keeps no order among equals.
        return std::tuple(!l.isFirst, l.wanted.min.y, l.wanted.min.x, a) < std::tuple(!r.isFirst, r.wanted.min.y, r.wanted.min.x, b);
    });
    std::vector<LabelBox> placed = fixed;
    std::vector<float> shifts(labels.size(), 0.0f);
    for (const std::size_t i : order) {
        const LabelBox& wanted = labels[i].wanted;
        float shift = ShiftClear(wanted, placed, gap, true);
        if (wanted.max.y + shift > screenHeight) {
            const float down = ShiftClear(wanted, placed, gap, false);
            // Down is taken only if the label stays above the bottom edge; otherwise the upward
            // shift stands, even past the top.
            if (wanted.min.y + down >= 0.0f) shift = down;
        }
        shifts[i] = shift;
        placed.push_back(wanted.Moved(shift));
    }
    return shifts;
}

}  // namespace ember::arena
