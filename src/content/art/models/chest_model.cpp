// A money chest: a box with a hinged lid, metal bands and a lock. Higher levels get richer metal,
// corner caps, gems that glow, and a heap of coins peeking out under the lid.
#include <algorithm>
#include <cmath>

#include "platform/render/model_assembler.h"
#include "content/art/models/unit_face.h"
#include "content/art/models/unit_models.h"

namespace ember::art {

using namespace render;  // the art speaks the renderer's vocabulary

namespace {

// Box, bands, corners and hinge all follow this size: the box stands on y = 0, so it spans y 0 to
// 0.48 and z -0.31 to 0.31. The plank heights and the gems' height and spread are fixed numbers,
// to be retuned by hand if it changes.
constexpr glm::vec3 kBoxSize{0.9f, 0.48f, 0.62f};  // m at scale 1
constexpr float kLidHeight = 0.24f;
constexpr int kFirstCornerLevel = 4;
constexpr int kFirstCoinLevel = 7;
const glm::vec4 kDark{0.12f, 0.08f, 0.06f, 1.0f};
const glm::vec4 kCoinGold{1.0f, 0.85f, 0.25f, 1.0f};

void AddBands(MeshBuilder& shape, glm::vec3 size, float y, const glm::vec4& metal) {
    // The offset scales with the width: the 0.9 box gets bands at ±0.3, the 0.92 lid at about
    // ±0.307. The extra 0.02 lifts the metal 0.01 clear of each face, so the surfaces don't
    // coincide.
    for (float x : {-0.3f, 0.3f}) shape.AddBox({0.08f, size.y + 0.02f, size.z + 0.02f}, metal, Place({x * size.x / 0.9f, y, 0.0f}));
}

void AddGems(MeshBuilder& shape, const UnitLook& look, float frontZ) {
    const int gems = look.gemCount;
    for (int i = 0; i < gems; ++i) {
        // A lone gem sits in the middle, which also avoids dividing by zero. Three gems give u =
        // 0, 0.5, 1 and so x = -0.3, 0, 0.3; a count of zero skips the loop.
        const float u = gems == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(gems - 1);
        const float x = (u - 0.5f) * 0.6f;
        const glm::vec4 colour = i % 2 == 0 ? kRuby : glm::vec4(0.2f, 0.75f, 1.0f, 1.0f);
        shape.AddIcosphere(0.045f, 0, colour, Place({x, 0.32f, frontZ + 0.01f}, {0, 0, 0}, {1.0f, 1.0f, 0.6f}));
    }
}

}  // namespace

Model BuildChestModel(const UnitLook& look, std::string name) {
    ModelAssembler model(std::move(name));
    const int box = model.Part("box", PartRole::Body, -1, {0.0f, 0.0f, 0.0f});
    MeshBuilder& shape = model.Shape(box);
    const glm::vec4& metal = look.accentColour;
    shape.AddBevelBox(kBoxSize, 0.04f, look.bodyColour, Place({0.0f, kBoxSize.y * 0.5f, 0.0f}));
    // Planks: darker grooves across the front read as wood at a glance.
    for (float y : {0.16f, 0.32f}) shape.AddBox({kBoxSize.x - 0.02f, 0.015f, kBoxSize.z + 0.005f}, Shade(look.bodyColour, 0.7f), Place({0.0f, y, 0.0f}));
    AddBands(shape, kBoxSize, kBoxSize.y * 0.5f, metal);
    shape.AddBox({kBoxSize.x + 0.02f, 0.05f, kBoxSize.z + 0.02f}, metal, Place({0.0f, 0.025f, 0.0f}));
    if (look.level >= kFirstCornerLevel) {
        for (float sx : {-1.0f, 1.0f}) {
            for (float sz : {-1.0f, 1.0f}) {
                shape.AddBevelBox({0.1f, 0.1f, 0.1f}, 0.02f, metal, Place({sx * kBoxSize.x * 0.5f, 0.06f, sz * kBoxSize.z * 0.5f}));
            }
        }
    }
    AddGems(shape, look, kBoxSize.z * 0.5f);
    if (look.level >= kFirstCoinLevel) {
        // Level 7 shows 3 coins, level 10 shows 6, and from level 13 on it stays at 9.
        const int coins = std::min(look.level - kFirstCoinLevel + 3, 9);
        for (int i = 0; i < coins; ++i) {
            const float a = static_cast<float>(i) * 2.4f;  // golden-angle scatter
            // The square root keeps the coins evenly dense. The ninth has r of about 0.175,
            // stretched to at most 0.385 in x, so with its 0.06 radius it stays within the box's
            // 0.45 half width.
            const float r = 0.06f * std::sqrt(static_cast<float>(i) + 0.5f);
            shape.AddCylinder(0.06f, 0.06f, 0.015f, RoundSegments(0.06f, look), kCoinGold,
                              Place({std::cos(a) * r * 2.2f, kBoxSize.y - 0.01f + 0.012f * static_cast<float>(i % 3), std::sin(a) * r}, {10.0f * static_cast<float>(i % 3), 0, 8}));
        }
    }

    // The lid hinges on the back top edge; its mesh reaches forward (+Z) from the hinge.
    const int lid = model.Part("lid", PartRole::Lid, box, {0.0f, kBoxSize.y, -kBoxSize.z * 0.5f});
    MeshBuilder& lidShape = model.Shape(lid);
    const glm::vec3 lidSize{kBoxSize.x + 0.02f, kLidHeight, kBoxSize.z + 0.02f};
    // Shifted forward by half the box depth to undo the hinge's offset, which centres the closed
    // lid over the box while it still turns about the back edge.
    lidShape.AddBevelBox(lidSize, 0.09f, Shade(look.bodyColour, 1.08f), Place({0.0f, kLidHeight * 0.5f, kBoxSize.z * 0.5f}));
    AddBands(lidShape, lidSize, kLidHeight * 0.5f, metal);
    // The lock belongs to the lid's mesh, so it swings with it.
    lidShape.AddBevelBox({0.14f, 0.16f, 0.06f}, 0.02f, kGold, Place({0.0f, 0.0f, kBoxSize.z + 0.02f}));
    lidShape.AddBox({0.03f, 0.06f, 0.02f}, kDark, Place({0.0f, -0.02f, kBoxSize.z + 0.05f}));
    const int glow = model.Part("glow", PartRole::Fixed, box, {0.0f, 0.0f, 0.0f}, 0.6f * std::clamp(look.glow, 0.0f, 1.0f));
    // A second set of the same gems, 0.01 further out so it covers the plain ones. Without glow
    // the part still exists, with nothing added to its mesh.
    if (look.glow > 0.0f) AddGems(model.Shape(glow), look, kBoxSize.z * 0.5f + 0.01f);
    Model built = model.Finish();
    // Scaling comes last, so every measure above is at scale 1.
    ScaleModel(built, look.scale);
    return built;
}

Model BuildUnitModel(const UnitLook& look, std::string name) {
    switch (look.line) {
        case core::UnitLine::Dragon: return BuildDragonModel(look, std::move(name));
        case core::UnitLine::Monster: return BuildMonsterModel(look, std::move(name));
        case core::UnitLine::MoneyChest: return BuildChestModel(look, std::move(name));
    }
    // Reached only by a value outside the three cases, which gets a dragon; `name` is still intact
    // here, as each case returns.
    return BuildDragonModel(look, std::move(name));
}

}  // namespace ember::art
