/*
 * Paints tiny hand-made models with PaintPortrait and reads the pixels back. Square supplies a
 * single quad as a model part, StraightOn a 40 by 40 picture seen head-on without an outline, and
 * CoveredShare condenses the alpha channel into one number. With that view the expected pixels can
 * be worked out by hand, and tests that need a rim turn the outline on themselves.
 */
#include "platform/render/model_portrait.h"

#include <gtest/gtest.h>

namespace ember::render {
namespace {

// A square of side 1 m facing the viewer (+Z), or away from it, at depth `z`.
ModelPart Square(glm::vec4 colour, float z, bool facesViewer = true, float emissive = 0.0f) {
    ModelPart part;
    part.name = "square";
    const glm::vec3 normal(0.0f, 0.0f, facesViewer ? 1.0f : -1.0f);
    for (const glm::vec2 corner : {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f), glm::vec2(0.5f, 0.5f), glm::vec2(-0.5f, 0.5f)}) {
        part.mesh.vertices.push_back({glm::vec3(corner, z), normal, colour});
    }
    // The corners are listed counter-clockwise as seen from +Z. Swapping two indices in each
    // triangle reverses the winding along with the normal, so the square is turned away by either
    // measure.
    part.mesh.indices = facesViewer ? std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3} : std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2};
    part.emissive = emissive;
    return part;
}

PortraitDesc StraightOn() {
    PortraitDesc desc;
    desc.size = {40, 40};
    desc.yawDegrees = 0.0f;
    desc.pitchDegrees = 0.0f;
    // A tenth of 40 pixels is 4 on each side, so a fitted square spans pixels 4 to 35. That is why
    // pixel 2 is expected to be clear and pixel 5 covered.
    desc.margin = 0.1f;
    desc.outlinePx = 0.0f;
    return desc;
}

float CoveredShare(const Bitmap& picture) {
    float covered = 0.0f;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) covered += picture.At(x, y).a;
    }
    // This is the mean alpha, so a half-covered edge pixel counts as half. The picture must have
    // at least one pixel, or the division has no meaning.
    return covered / static_cast<float>(picture.Width() * picture.Height());
}

TEST(ModelPortrait, TheModelIsFittedInsideTheMarginOnAClearBackground) {
    Model model;
    model.parts.push_back(Square({1, 0, 0, 1}, 0.0f));
    const Bitmap picture = PaintPortrait(model, StraightOn());
    ASSERT_EQ(picture.Width(), 40);
    EXPECT_NEAR(picture.At(20, 20).a, 1.0f, 1e-3f);
    EXPECT_GT(picture.At(20, 20).r, 0.5f);
    EXPECT_LT(picture.At(20, 20).g, 0.1f);
    EXPECT_EQ(picture.At(2, 20).a, 0.0f) << "the margin stays clear";
    EXPECT_NEAR(picture.At(5, 20).a, 1.0f, 1e-3f) << "the square reaches the margin";
    // The margins leave 32 by 32 of the 40 by 40 pixels, a share of 0.64; the tolerance allows for
    // soft edges.
    EXPECT_NEAR(CoveredShare(picture), 0.8f * 0.8f, 0.02f);
}

TEST(ModelPortrait, FacesTurnedAwayAndEmptyModelsDrawNothing) {
    Model away;
    away.parts.push_back(Square({1, 1, 1, 1}, 0.0f, false));
    Model empty;
    for (const Model* model : {&away, &empty}) {
        PortraitDesc desc = StraightOn();
        // With the outline on, a rim painted around an undrawn face or around nothing at all would
        // show up as coverage.
        desc.outlinePx = 2.0f;
        const Bitmap picture = PaintPortrait(*model, desc);
        EXPECT_EQ(picture.Width(), 40);
        EXPECT_EQ(CoveredShare(picture), 0.0f);
    }
}

TEST(ModelPortrait, TheNearerFaceWinsWhateverTheDrawingOrder) {
    // The viewer is on the +Z side, so the square at 0.2 hides the one at -0.2. Swapping the
    // depths while green stays first in the list separates depth testing from mere painting order.
    for (const bool isNearFirst : {true, false}) {
        SCOPED_TRACE(isNearFirst);
        Model model;
        model.parts.push_back(Square({0, 1, 0, 1}, isNearFirst ? 0.2f : -0.2f));
        model.parts.push_back(Square({1, 0, 0, 1}, isNearFirst ? -0.2f : 0.2f));
        const glm::vec4 centre = PaintPortrait(model, StraightOn()).At(20, 20);
        EXPECT_EQ(centre.g > centre.r, isNearFirst);
    }
}

TEST(ModelPortrait, AnEmissivePartShowsItsColourAndTheRimSurroundsTheSilhouette) {
    Model model;
    const glm::vec4 glow{0.2f, 0.6f, 0.9f, 1.0f};
    model.parts.push_back(Square(glow, 0.0f, true, 1.0f));
    PortraitDesc desc = StraightOn();
    desc.outlinePx = 2.0f;
    desc.outlineColour = {0, 0, 0, 1};
    const Bitmap picture = PaintPortrait(model, desc);
    const glm::vec4 centre = picture.At(20, 20);
    EXPECT_NEAR(centre.r, glow.r, 0.01f);
    EXPECT_NEAR(centre.g, glow.g, 0.01f);
    EXPECT_NEAR(centre.b, glow.b, 0.01f);
    // Just outside the square: the dark rim, fully covering.
    int edge = 0;
    while (edge < 20 && picture.At(edge, 20).a < 0.99f) ++edge;
    // The walk goes in from the left at mid-height and stops at the first fully covered pixel.
    // Without a rim that pixel would have the glow colour, whose channels add up to 1.7, and the
    // darkness check would fail.
    const glm::vec4 rim = picture.At(edge, 20);
    EXPECT_LT(rim.r + rim.g + rim.b, 0.05f);
    // A margin of 4 pixels less a rim of 2 leaves 2 clear pixels, numbers 0 and 1.
    EXPECT_GE(edge, 2) << "the rim sits inside the margin";
}

}  // namespace
}  // namespace ember::render
