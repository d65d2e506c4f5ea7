// The zones' labels laid out on the screen: clear of each other and of the HUD's fixed parts,
// moved as little as it takes, the same way every time.
#include <gtest/gtest.h>

#include <string>

#include "arena/label_layout.h"

namespace ember::arena {
namespace {

// The clearance asked for around each label, in the same units as the boxes; the expected shifts
// below are built from it, as in 58 + 6 = 64.
constexpr float kGap = 6.0f;
constexpr float kScreenHeight = 1280.0f;

// x and y are the box's low corner and y grows upwards, so a positive shift raises a label. The
// default size is the 230 by 58 label most cases use, which is why 58 keeps turning up in the
// expected shifts.
LabelBox Box(float x, float y, float w = 230.0f, float h = 58.0f) { return {{x, y}, {x + w, y + h}}; }

// Pairs labels and shifts by index, so shifts must be at least as long as labels.
std::vector<LabelBox> Placed(const std::vector<LabelToPlace>& labels, const std::vector<float>& shifts) {
    std::vector<LabelBox> boxes;
    for (std::size_t i = 0; i < labels.size(); ++i) boxes.push_back(labels[i].wanted.Moved(shifts[i]));
    return boxes;
}

TEST(LayOutLabels, OverlappingLabelsEndApartAndClearOfTheFixedParts) {
    struct Case {
        const char* name;
        std::vector<LabelToPlace> labels;
        std::vector<LabelBox> fixed;
        std::vector<float> wantShifts;  // empty: only checked for overlaps
    };
    // Worked numbers: where the lower label keeps y 100, the other must start at 100 + 58 + 6 =
    // 164 and so rises 44 from 120. In the chain, clearing the first part puts the label at 66,
    // where the second part stands, so it ends at 66 + 50 + 6 = 122. At the top, going up would
    // end at 1264 + 58 = 1322, past 1280, so the label drops to 1200 - 6 - 58 = 1136, a shift of
    // -74.
    const Case kCases[] = {
        {"apart already", {{Box(0, 100)}, {Box(300, 100)}}, {}, {0.0f, 0.0f}},
        {"two on one spot: the later goes up", {{Box(100, 100)}, {Box(100, 100)}}, {}, {0.0f, 58.0f + kGap}},
        {"the lower keeps its place", {{Box(100, 120)}, {Box(150, 100)}}, {}, {58.0f + kGap - 20.0f, 0.0f}},
        {"five in a pile", {{Box(100, 400)}, {Box(120, 410)}, {Box(90, 405)}, {Box(110, 395)}, {Box(100, 400)}}, {}, {}},
        {"the player's first, whatever its height",
         {{Box(100, 130)}, {Box(100, 100), true}}, {}, {58.0f + kGap - 30.0f, 0.0f}},
        {"over the hint", {{Box(200, 200)}}, {Box(100, 150, 520, 300)}, {150.0f + 300.0f + kGap - 200.0f}},
        {"a chain of fixed parts is climbed past", {{Box(0, 0)}}, {Box(0, 10, 100, 50), Box(50, 66, 100, 50)}, {66.0f + 50.0f + kGap}},
        {"at the top it goes down instead", {{Box(100, 1200)}, {Box(100, 1210)}}, {}, {0.0f, -(58.0f + kGap + 10.0f)}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> shifts = LayOutLabels(c.labels, c.fixed, kGap, kScreenHeight);
        ASSERT_EQ(shifts.size(), c.labels.size());
        if (!c.wantShifts.empty()) {
            for (std::size_t i = 0; i < shifts.size(); ++i) EXPECT_FLOAT_EQ(shifts[i], c.wantShifts[i]) << i;
        }
        const std::vector<LabelBox> boxes = Placed(c.labels, shifts);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            // The gap is loosened by 0.01 because labels set exactly 6 apart could otherwise fail
            // through float rounding.
            for (std::size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(boxes[i].Overlaps(boxes[j], kGap - 0.01f)) << i << " and " << j;
            for (const LabelBox& part : c.fixed) EXPECT_FALSE(boxes[i].Overlaps(part, kGap - 0.01f)) << i;
            EXPECT_FLOAT_EQ(boxes[i].min.x, c.labels[i].wanted.min.x) << "moved up or down only";
        }
    }
}

// The same wanted places give the same layout whatever order the panels are listed in, and a
// scene that moves a little moves its labels a little: nothing jumps from frame to frame.
TEST(LayOutLabels, IsStableFromFrameToFrame) {
    // Three labels crowd around height 400 and one stands alone at 700. All four heights differ,
    // so list order is never needed to break a tie.
    const std::vector<LabelToPlace> frame = {{Box(100, 400)}, {Box(140, 402)}, {Box(300, 700)}, {Box(60, 398)}};
    const std::vector<float> first = LayOutLabels(frame, {}, kGap, kScreenHeight);
    EXPECT_EQ(LayOutLabels(frame, {}, kGap, kScreenHeight), first);
    const std::vector<LabelToPlace> reversed(frame.rbegin(), frame.rend());
    const std::vector<float> shiftsReversed = LayOutLabels(reversed, {}, kGap, kScreenHeight);
    const std::vector<LabelBox> a = Placed(frame, first);
    const std::vector<LabelBox> b = Placed(reversed, shiftsReversed);
    // Label i of the frame is label size - 1 - i of the reversed list, so 0 is compared with 3.
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_FLOAT_EQ(a[i].min.y, b[a.size() - 1 - i].min.y) << i;

    std::vector<LabelToPlace> next = frame;
    for (LabelToPlace& label : next) label.wanted = label.wanted.Moved(1.5f);
    const std::vector<float> moved = LayOutLabels(next, {}, kGap, kScreenHeight);
    // The whole scene rose by 1.5 together, so the shifts should stay as they were; only rounding
    // at the new heights is allowed for.
    for (std::size_t i = 0; i < frame.size(); ++i) EXPECT_NEAR(moved[i], first[i], 0.01f) << i;
}

}  // namespace
}  // namespace ember::arena
