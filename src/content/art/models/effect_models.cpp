/*
 * Builds six small effect models from fixed sizes and colours, with no unit look and no scaling
 * step. Each function stands alone: it starts an assembler, adds one or two root parts, fills
 * their meshes and returns the finished model. The primitives stand upright along Y, so shapes
 * meant to lie along the flight axis are turned 90 degrees about X. A model gets a second part
 * only where its pieces need a different last argument to Part.
 */
#include "content/art/models/effect_models.h"

#include <cmath>

#include "platform/render/model_assembler.h"

namespace ember::art {

using namespace render;  // the art speaks the renderer's vocabulary

Model BuildArrow() {
    ModelAssembler model("Arrow");
    MeshBuilder& shape = model.Shape(model.Part("arrow", PartRole::Fixed, -1, {0, 0, 0}));
    shape.AddCylinder(0.025f, 0.025f, 0.8f, 6, {0.62f, 0.45f, 0.28f, 1.0f}, Place({0.0f, 0.0f, -0.4f}, {90, 0, 0}));
    shape.AddCone(0.06f, 0.16f, 6, {0.75f, 0.78f, 0.82f, 1.0f}, Place({0.0f, 0.0f, 0.4f}, {90, 0, 0}));
    for (float angle : {0.0f, 120.0f, 240.0f}) {
        // Turning about Z, the flight axis, makes three equal fins from one triangle, 120 degrees
        // apart.
        const glm::mat4 at = Place({0, 0, 0}, {0, 0, angle});
        shape.AddTwoSidedTriangle({0.0f, 0.0f, -0.38f}, {0.0f, 0.1f, -0.42f}, {0.0f, 0.0f, -0.2f}, {0.95f, 0.3f, 0.25f, 1.0f}, at);
    }
    return model.Finish();
}

Model BuildMageOrb() {
    ModelAssembler model("MageOrb");
    const int core = model.Part("core", PartRole::Fixed, -1, {0, 0, 0}, 0.9f);
    model.Shape(core).AddIcosphere(0.2f, 1, {0.85f, 0.55f, 1.0f, 1.0f});
    const int halo = model.Part("halo", PartRole::Fixed, -1, {0, 0, 0}, 0.6f);
    model.Shape(halo).AddTorus(0.3f, 0.03f, 16, 4, {0.6f, 0.35f, 1.0f, 1.0f}, Place({0, 0, 0}, {70, 0, 0}));
    return model.Finish();
}

Model BuildFireball() {
    ModelAssembler model("Fireball");
    MeshBuilder& shape = model.Shape(model.Part("flame", PartRole::Fixed, -1, {0, 0, 0}, 0.9f));
    shape.AddIcosphere(0.25f, 1, {1.0f, 0.85f, 0.3f, 1.0f});
    shape.AddIcosphere(0.2f, 0, {1.0f, 0.5f, 0.1f, 1.0f}, Place({0.0f, 0.05f, -0.2f}));
    // The -90 degree turn points the cone backwards, so the flame trails behind a ball flying
    // along +Z.
    shape.AddCone(0.18f, 0.5f, 7, {1.0f, 0.3f, 0.08f, 1.0f}, Place({0.0f, 0.0f, -0.15f}, {-90, 0, 0}));
    return model.Finish();
}

Model BuildCoin() {
    ModelAssembler model("Coin");
    MeshBuilder& shape = model.Shape(model.Part("coin", PartRole::Fixed, -1, {0, 0, 0}, 0.15f));
    const glm::vec4 gold{1.0f, 0.8f, 0.2f, 1.0f};
    shape.AddCylinder(0.25f, 0.25f, 0.06f, 16, Shade(gold, 0.85f), Place({0.0f, 0.0f, -0.03f}, {90, 0, 0}), true, false);
    // The inner disc is 0.08 thick against 0.06 for the outer one, so it stands 0.01 proud on both
    // faces and leaves a darker rim.
    shape.AddCylinder(0.17f, 0.17f, 0.08f, 16, gold, Place({0.0f, 0.0f, -0.04f}, {90, 0, 0}), true, false);
    return model.Finish();
}

Model BuildCloudPuff() {
    ModelAssembler model("CloudVFX");
    MeshBuilder& shape = model.Shape(model.Part("puff", PartRole::Body, -1, {0, 0, 0}, 0.35f));
    constexpr int kBalls = 7;
    for (int i = 0; i < kBalls; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kBalls;
        // Alternate balls sit high and low to break up the ring. With an odd count the last and
        // the first are both high and adjacent.
        const float lift = (i % 2 == 0) ? 0.15f : -0.1f;
        shape.AddIcosphere(0.42f, 1, {1.0f, 1.0f, 1.0f, 0.9f}, Place({std::cos(a) * 0.55f, lift, std::sin(a) * 0.55f}));
    }
    shape.AddIcosphere(0.55f, 1, {1.0f, 1.0f, 1.0f, 0.9f}, Place({0.0f, 0.25f, 0.0f}));
    return model.Finish();
}

Model BuildBlobShadow() {
    ModelAssembler model("BlobShadow");
    MeshBuilder& shape = model.Shape(model.Part("shadow", PartRole::Fixed, -1, {0, 0, 0}, 1.0f));
    // The three colours differ only in alpha, so the shadow fades without changing hue. Both rings
    // use mid at radius 0.55; different values there would show as a visible circle.
    const glm::vec4 core{0.0f, 0.0f, 0.05f, 0.42f};
    const glm::vec4 mid{0.0f, 0.0f, 0.05f, 0.3f};
    const glm::vec4 edge{0.0f, 0.0f, 0.05f, 0.0f};
    shape.AddRing(0.0f, 0.55f, 24, core, mid);
    shape.AddRing(0.55f, 1.0f, 24, mid, edge);
    return model.Finish();
}

}  // namespace ember::art
