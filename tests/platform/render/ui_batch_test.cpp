/*
 * Checks how a list of quads and texts turns into the vertices, indices and runs to draw. Build
 * takes the items in order, looks up each quad's sprite in the atlas, and replaces what the batch
 * held before. A whole quad gives four vertices and six indices; a run is a stretch of indices
 * that share one kind and, for sprites, one sheet. The tests lean on that fixed layout to find a
 * given corner by arithmetic.
 */
#include "platform/render/ui_batch.h"

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "samples/sample_frames.h"
#include "platform/render/render_fixture.h"

namespace ember::render {
namespace {

// Shoelace formula: sums the cross products of neighbouring corners, with the modulo joining the
// last corner to the first. The absolute value makes the winding direction irrelevant, and an
// empty polygon gives 0. For the unit square the sum is 2, so the area is 1.
float PolygonArea(const std::vector<glm::vec2>& p) {
    float area = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) area += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return std::abs(area) * 0.5f;
}

TEST(FillPolygons, CoverTheFilledShareOfTheSprite) {
    for (FillMethod method : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial}) {
        // 1.7 and -0.2 lie outside the range and have to act as 1 and 0, which is what the clamp
        // below expects.
        for (float fill : {0.0f, 0.1f, 0.125f, 0.3f, 0.5f, 0.62f, 0.875f, 0.99f, 1.0f, 1.7f, -0.2f}) {
            float area = 0.0f;
            for (const auto& polygon : FillPolygons(fill, method)) area += PolygonArea(polygon);
            // Radial fills sweep a square, not a circle: equal angles do not hold equal areas.
            const float want = std::clamp(fill, 0.0f, 1.0f);
            // At a fill of 0.1 the sweep is 36 degrees, a triangle with sides 0.5 and 0.5 *
            // tan(36°) = 0.363, so its area is 0.091 and not 0.1.
            const float tolerance = method == FillMethod::Radial ? 0.11f : 1e-5f;
            EXPECT_NEAR(area, want, tolerance) << "method " << static_cast<int>(method) << " fill " << fill;
        }
    }
    // A quarter turn clockwise from the top reaches the middle of the right edge.
    const auto quarter = FillPolygons(0.25f, FillMethod::Radial);
    ASSERT_EQ(quarter.size(), 1u);
    EXPECT_NEAR(quarter[0].back().x, 1.0f, 1e-5f);
    EXPECT_NEAR(quarter[0].back().y, 0.5f, 1e-5f);
}

// GoogleTest makes a new fixture for each test, so the atlas and the batch start afresh and a test
// adds the sprites it needs.
class UiBatchTest : public ::testing::Test {
protected:
    SpriteAtlas sprites_;
    UiBatch batch_;
};

TEST_F(UiBatchTest, ARotatedQuadKeepsItsCornersAndSpriteOrientation) {
    Bitmap bitmap(4, 4);
    sprites_.Add("tile", bitmap);
    UiQuad quad;
    quad.sprite = "tile";
    quad.corners[0] = {10, 0};  // turned 90°: the sprite's bottom edge runs up the screen
    quad.corners[1] = {10, 20};
    quad.corners[2] = {0, 20};
    quad.corners[3] = {0, 0};
    batch_.Build({quad}, sprites_, TestGlyphs());
    ASSERT_EQ(batch_.Vertices().size(), 4u);
    ASSERT_EQ(batch_.Indices().size(), 6u);
    const SpriteRect& rect = sprites_.Find("tile");
    EXPECT_EQ(batch_.Vertices()[1].position, glm::vec2(10, 20));
    // Corners run bottom-left, bottom-right, top-right, top-left, and v grows towards the sprite's
    // bottom, so corner 1 takes both uv maxima however the quad is turned on screen.
    EXPECT_EQ(batch_.Vertices()[1].uv, glm::vec2(rect.uvMax.x, rect.uvMax.y)) << "bottom-right of the sprite";
    EXPECT_EQ(batch_.Vertices()[3].uv, glm::vec2(rect.uvMin.x, rect.uvMin.y)) << "top-left of the sprite";
}

TEST_F(UiBatchTest, AHorizontalFillCropsTheQuadAndItsSprite) {
    UiQuad quad = RectQuad({0, 0}, {200, 50}, "white");
    quad.fill = 0.25f;
    sprites_.Add("white", Bitmap(8, 8));
    batch_.Build({quad}, sprites_, TestGlyphs());
    float right = 0.0f;
    // A quarter of 200 ends at 50. With no vertices at all, right stays 0 and the check fails.
    for (const UiVertex& v : batch_.Vertices()) right = std::max(right, v.position.x);
    EXPECT_FLOAT_EQ(right, 50.0f);
}

TEST_F(UiBatchTest, InvisibleItemsAddNothingAndItemsKeepTheirOrder) {
    UiQuad hidden = RectQuad({0, 0}, {10, 10}, "white", glm::vec4(1, 1, 1, 0));
    UiQuad empty = RectQuad({0, 0}, {10, 10}, "white");
    empty.fill = 0.0f;
    UiText blank;
    // Three ways to be invisible: an alpha of 0, a fill of 0 and a text left without characters.
    batch_.Build({hidden, empty, blank}, sprites_, TestGlyphs());
    EXPECT_TRUE(batch_.Vertices().empty());

    UiText label;
    label.text = "OK";
    label.outlinePx = 2.0f;
    batch_.Build({RectQuad({0, 0}, {10, 10}, "white"), label}, sprites_, TestGlyphs());
    ASSERT_EQ(batch_.Vertices().size(), 4u + 2u * 4u * 2u) << "a quad, then two glyphs with a rim pass and a face pass";
    // params.x holds the vertex kind, 0 for a sprite and 1 for text, and params.z is above 0 on
    // rims only. Vertex 4 is the first one after the quad.
    EXPECT_EQ(batch_.Vertices()[0].params.x, 0.0f);
    EXPECT_EQ(batch_.Vertices()[4].params.x, 1.0f);
    EXPECT_GT(batch_.Vertices()[4].params.z, 0.0f) << "rims first";
    EXPECT_EQ(batch_.Vertices().back().params.z, 0.0f) << "faces last";
}

TEST_F(UiBatchTest, RunsCoverTheIndicesAndChangeOnlyWithTheKind) {
    UiText label;
    label.text = "Hi";
    const UiQuad quad = RectQuad({0, 0}, {10, 10}, "white");
    const UiQuad hidden = RectQuad({0, 0}, {10, 10}, "white", glm::vec4(0.0f));
    // The hidden quad between the two texts adds no triangle, so the texts share one run.
    batch_.Build({quad, quad, label, hidden, label, quad}, sprites_, TestGlyphs());
    const auto& runs = batch_.Runs();
    ASSERT_EQ(runs.size(), 3u);
    const UiVertexKind kinds[] = {UiVertexKind::Sprite, UiVertexKind::Text, UiVertexKind::Sprite};
    // Each run has to start where the one before it ended, without gap or overlap: here at 0, 12
    // and 36, with 42 indices in all.
    std::uint32_t next = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].kind, kinds[i]) << "run " << i;
        EXPECT_EQ(runs[i].firstIndex, next) << "run " << i;
        for (std::uint32_t k = 0; k < runs[i].indexCount; ++k) {
            const UiVertex& v = batch_.Vertices()[batch_.Indices()[runs[i].firstIndex + k]];
            EXPECT_EQ(v.params.x, static_cast<float>(kinds[i])) << "run " << i;
        }
        next += runs[i].indexCount;
    }
    EXPECT_EQ(runs[0].indexCount, 12u) << "two quads";
    EXPECT_EQ(next, batch_.Indices().size());
    batch_.Build({}, sprites_, TestGlyphs());
    EXPECT_TRUE(batch_.Runs().empty());
}

// Sprites of two sheets sample two textures: a run never spans both, and each vertex's uv lies in
// its own sheet's texture where the sprite is.
TEST_F(UiBatchTest, RunsOfSpritesChangeWithTheSheetAndTheirUvIsInThatSheet) {
    sprites_.Add("white", Bitmap(8, 8));
    sprites_.Add("card_a", Bitmap(40, 40), "cards");
    sprites_.Add("card_b", Bitmap(40, 40), "cards");
    sprites_.Add("logo", Bitmap(20, 10), "intro");
    UiText label;
    label.text = "Hi";
    const auto quad = [](const char* sprite) { return RectQuad({0, 0}, {10, 10}, sprite); };
    // Eight items make seven runs, as only the two neighbouring cards can share one.
    batch_.Build({quad("white"), quad("card_a"), quad("card_b"), label, quad("card_a"), quad("white"), quad("logo"), quad("white")}, sprites_, TestGlyphs());
    struct Want {
        UiVertexKind kind;
        std::size_t sheet;
        std::uint32_t quads;
    };
    const std::size_t cards = sprites_.Find("card_a").sheet, intro = sprites_.Find("logo").sheet;
    ASSERT_NE(cards, kMainSheet);
    ASSERT_NE(cards, intro);
    const Want wants[] = {{UiVertexKind::Sprite, kMainSheet, 1}, {UiVertexKind::Sprite, cards, 2}, {UiVertexKind::Text, kMainSheet, 2},
                          {UiVertexKind::Sprite, cards, 1},      {UiVertexKind::Sprite, kMainSheet, 1}, {UiVertexKind::Sprite, intro, 1},
                          {UiVertexKind::Sprite, kMainSheet, 1}};
    const auto& runs = batch_.Runs();
    ASSERT_EQ(runs.size(), std::size(wants));
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].kind, wants[i].kind) << "run " << i;
        EXPECT_EQ(runs[i].indexCount, wants[i].quads * 6) << "run " << i;
        // The sheet of a text run is not compared; kMainSheet in its row above only fills the
        // field.
        if (runs[i].kind == UiVertexKind::Sprite) {
            EXPECT_EQ(runs[i].sheet, wants[i].sheet) << "run " << i;
        }
    }
    const SpriteRect cardB = sprites_.Find("card_b");
    const glm::ivec2 sheet = sprites_.SheetSize(cards);
    // Run 1 starts at index 6, which is the second quad and so vertex 4. Four more skip card_a's
    // corners and three more reach the top-left one, vertex 11.
    const UiVertex& topLeft = batch_.Vertices()[runs[1].firstIndex / 6 * 4 + 4 + 3];  // card_b's fourth corner
    EXPECT_EQ(topLeft.uv, cardB.uvMin);
    // The uv runs from inside the first texel to inside the last, so a sprite 40 wide spans 39
    // texels.
    EXPECT_NEAR(cardB.uvMax.x - cardB.uvMin.x, 39.0f / static_cast<float>(sheet.x), 1e-6f) << "in texels of its own sheet";
    for (const UiVertex& v : batch_.Vertices()) {
        EXPECT_GE(v.uv.x, 0.0f);
        EXPECT_LE(v.uv.x, 1.0f);
        EXPECT_GE(v.uv.y, 0.0f);
        EXPECT_LE(v.uv.y, 1.0f);
    }
}

TEST_F(UiBatchTest, AnUnknownSpriteDrawsThePlaceholderAndIsLoggedOnce) {
    // Has to exist before Build, so that it is there when the line is logged.
    log::LogCapture capture;
    batch_.Build({RectQuad({0, 0}, {10, 10}, "no_such_sprite"), RectQuad({0, 0}, {10, 10}, "no_such_sprite")}, sprites_, TestGlyphs());
    EXPECT_EQ(batch_.Vertices().size(), 8u);
    const SpriteRect& placeholder = sprites_.Find(kPlaceholderSprite);
    EXPECT_EQ(batch_.Vertices()[3].uv, placeholder.uvMin);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0], "No sprite: no_such_sprite");
}

}  // namespace
}  // namespace ember::render
