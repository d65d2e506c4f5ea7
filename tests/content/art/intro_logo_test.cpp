/*
 * Builds the intro logo's draw list for chosen frames, opacities and screen sizes, and inspects
 * the items without drawing them. Logo wraps the call that fills the list and Title picks the
 * title text out of it; the tests then compare positions, opacity and sprite names. Each list
 * depends only on the VideoFrame passed in, and one test holds the logo to exactly that.
 */
#include "content/art/intro_logo.h"

#include <set>

#include <gtest/gtest.h>

#include "content/art/sprite_catalog.h"
#include "platform/render/text_layout.h"
#include "platform/render/render_fixture.h"

namespace ember::art {
namespace {

using namespace render;

std::vector<UiItem> Logo(VideoFrame frame) {
    std::vector<UiItem> out;
    AddIntroLogo(frame, out);
    return out;
}

// The result points into items, so the list must outlive it; null means that the title is not
// drawn in that frame.
const UiText* Title(const std::vector<UiItem>& items) {
    for (const UiItem& item : items) {
        if (const auto* text = std::get_if<UiText>(&item); text != nullptr && text->text == kIntroTitle) return text;
    }
    return nullptr;
}

TEST(IntroLogo, DrawsNothingUntilFadedInOrWithoutRoom) {
    // Each case breaks one condition alone: zero opacity, negative opacity, no width, negative
    // height.
    const VideoFrame kCases[] = {{.frame = 60, .alpha = 0.0f}, {.frame = 60, .alpha = -1.0f}, {.frame = 60, .size = {0, 1280}},
                                 {.frame = 60, .size = {720, -5}}};
    for (const VideoFrame& frame : kCases) EXPECT_TRUE(Logo(frame).empty()) << frame.alpha << " " << frame.size.x << "x" << frame.size.y;
}

TEST(IntroLogo, FramesMoveAndTheSameFrameRepeatsExactly) {
    const auto first = Logo({.frame = 10});
    const auto again = Logo({.frame = 10});
    const auto later = Logo({.frame = 40});
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (const auto* quad = std::get_if<UiQuad>(&first[i])) {
            // The comparison is exact, with no tolerance. std::get throws if the second list holds
            // another kind of item at this index, so a changed order fails as well.
            EXPECT_EQ(quad->corners[0], std::get<UiQuad>(again[i]).corners[0]);
        }
    }
    int moved = 0;
    // Items are paired by index up to the shorter list, since the two frames may draw different
    // numbers of items.
    for (std::size_t i = 0; i < std::min(first.size(), later.size()); ++i) {
        const auto* a = std::get_if<UiQuad>(&first[i]);
        const auto* b = std::get_if<UiQuad>(&later[i]);
        if (a != nullptr && b != nullptr && a->corners[0] != b->corners[0]) ++moved;
    }
    // With 40 embers, for example, at least 21 quads would have to move.
    EXPECT_GT(moved, kIntroEmbers / 2);
}

TEST(IntroLogo, TheTitleArrivesAfterTheDragonAndFitsEveryScreen) {
    EXPECT_EQ(Title(Logo({.frame = 0})), nullptr);
    const glm::vec2 kSizes[] = {{720, 1280}, {1080, 2400}, {1280, 720}, {360, 640}, {3000, 400}};
    for (const glm::vec2 size : kSizes) {
        const auto items = Logo({.frame = 90, .size = size});
        const UiText* title = Title(items);
        ASSERT_NE(title, nullptr);
        // The outline sticks out on both sides, so it counts twice: a 600 px line with a 4 px
        // outline takes 608 px, within the 684 px allowed on a 720 px screen.
        const float width = MeasureLine(DecodeUtf8(title->text), title->fontSizePx, title->isBold, TestGlyphs()) + 2.0f * title->outlinePx;
        EXPECT_LT(width, size.x * 0.95f) << size.x << "x" << size.y;
        EXPECT_GT(title->position.y, 0.0f);
        EXPECT_LT(title->position.y + title->size.y, size.y);
    }
}

TEST(IntroLogo, OpacityScalesEverything) {
    for (const UiItem& item : Logo({.frame = 75, .alpha = 0.5f})) {
        if (const auto* quad = std::get_if<UiQuad>(&item)) {
            // This is an upper limit, because an item may be fainter on its own account; the small
            // extra absorbs float rounding.
            EXPECT_LE(quad->colour.a, 0.5f + 1e-6f) << quad->sprite;
        }
        if (const auto* text = std::get_if<UiText>(&item)) {
            EXPECT_LE(text->colour.a, 0.5f + 1e-6f) << text->text;
            EXPECT_LE(text->outlineColour.a, 0.5f + 1e-6f) << text->text;
        }
    }
}

TEST(IntroLogo, EverySpriteItUsesIsPainted) {
    SpriteAtlas atlas;  // the logo also borrows the game's soft glow
    atlas.AddPainted(IntroSprites());
    atlas.AddPainted(GameSprites(TestGlyphs(), nullptr));
    std::set<std::string> used;
    // Frames spread over the intro catch sprites that are drawn during only part of it, and the
    // set keeps each name once.
    for (std::int64_t frame : {0, 35, 60, 119}) {
        for (const UiItem& item : Logo({.frame = frame})) {
            if (const auto* quad = std::get_if<UiQuad>(&item)) used.insert(quad->sprite);
        }
    }
    for (const std::string& name : used) EXPECT_TRUE(atlas.Has(name)) << name;
}

}  // namespace
}  // namespace ember::art
