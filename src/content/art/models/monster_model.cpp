// A stocky biped brute: a pear-shaped body with the head sunk into the shoulders, long arms with
// big fists, short thick legs, tusks. Higher levels add shoulder plates, a club and a crown.
#include <cmath>

#include "platform/render/model_assembler.h"
#include "content/art/models/unit_face.h"
#include "content/art/models/unit_models.h"

namespace ember::art {

using namespace render;  // the art speaks the renderer's vocabulary

namespace {

constexpr float kBodyHeight = 0.62f;  // m, body centre above the ground at scale 1
constexpr int kRoundSegments = 12;
// The level limits are inclusive, and a feature stays on at every higher level.
constexpr int kFirstBeltLevel = 3;
constexpr int kFirstArmourLevel = 7;
constexpr int kFirstSpikedClubLevel = 10;
const glm::vec4 kMetal{0.62f, 0.64f, 0.7f, 1.0f};
const glm::vec4 kLeather{0.45f, 0.28f, 0.16f, 1.0f};
const glm::vec4 kWood{0.55f, 0.36f, 0.2f, 1.0f};

void AddClub(MeshBuilder& shape, glm::vec3 fist, const UnitLook& look) {
    const glm::vec3 top = fist + glm::vec3(0.0f, 0.45f, 0.2f);
    // The handle starts a little below and behind the fist and runs through it to the club's head,
    // so the hand appears to grip it.
    shape.AddCapsule(0.04f, 0.5f, 6, kWood, Along(fist - glm::vec3(0.0f, 0.05f, 0.02f), top));
    shape.AddIcosphere(0.14f, 1, Shade(kWood, 1.1f), Place(top, {0, 0, 0}, {1.0f, 1.3f, 1.0f}));
    if (look.level >= kFirstSpikedClubLevel) {
        for (int i = 0; i < 6; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / 6.0f;
            // Six directions 60 degrees apart; every second one is raised by 0.2, so the spikes
            // zigzag around the head instead of forming a flat ring.
            const glm::vec3 out(std::cos(a), 0.2f * static_cast<float>(i % 2), std::sin(a));
            // The line starts inside the 0.14 head and ends outside it, so the spike's base is
            // buried. The extra Place slides the cone back by half its 0.09 height along its own
            // axis.
            shape.AddCone(0.035f, 0.09f, 5, kMetal, Along(top + out * 0.1f, top + out * 0.2f) * Place({0, -0.045f, 0}));
        }
    }
}

void AddArms(ModelAssembler& model, int body, const UnitLook& look) {
    for (float side : {1.0f, -1.0f}) {
        const bool isLeft = side > 0;
        const int arm = model.Part(isLeft ? "arm_left" : "arm_right", isLeft ? PartRole::ArmLeft : PartRole::ArmRight, body,
                                   {side * 0.42f, 0.18f, 0.02f});
        MeshBuilder& shape = model.Shape(arm);
        // Measured from the shoulder, which is the part's origin. The arm, the hand and the club
        // all use this point, so moving it moves them together.
        const glm::vec3 fist(side * 0.1f, -0.5f, 0.1f);
        AddRoundSphere(shape, 0.15f, look, look.bodyColour, Place({side * 0.02f, 0.0f, 0.0f}));
        shape.AddCapsule(0.11f, 0.32f, RoundSegments(0.11f, look), look.bodyColour, Along({0.0f, 0.0f, 0.0f}, fist));
        AddRoundSphere(shape, 0.15f, look, Shade(look.bodyColour, 0.9f), Place(fist));
        if (look.level >= kFirstArmourLevel) {
            // The plate's radius of 0.19 exceeds the shoulder's 0.15, so it covers the joint like
            // a cap. It belongs to the arm part and therefore swings with the arm.
            AddRoundSphere(shape, 0.19f, look, kMetal, Place({side * 0.03f, 0.06f, 0.0f}, {0, 0, side * -20.0f}, {1.0f, 0.6f, 1.0f}));
        }
        // Only the right arm carries the club. Building it into the arm's mesh makes it follow
        // each arm movement without a part of its own.
        if (!isLeft && look.hasWeapon) AddClub(shape, fist, look);
    }
}

void AddLegs(ModelAssembler& model, int body, const UnitLook& look) {
    for (float side : {1.0f, -1.0f}) {
        const bool isLeft = side > 0;
        const int leg = model.Part(isLeft ? "leg_left" : "leg_right", isLeft ? PartRole::LegLeft : PartRole::LegRight, body,
                                   {side * 0.2f, -0.3f, 0.0f});
        MeshBuilder& shape = model.Shape(leg);
        shape.AddCapsule(0.14f, 0.1f, RoundSegments(0.14f, look), Shade(look.bodyColour, 0.95f), Place({0.0f, -0.12f, 0.0f}));
        // The hip is at 0.62 - 0.3 = 0.32 and the foot's underside is 0.27 + 0.05 = 0.32 below it,
        // so the monster stands exactly on the ground. A change to either figure needs one in the
        // other.
        shape.AddBevelBox({0.24f, 0.1f, 0.32f}, 0.04f, Shade(look.bodyColour, 0.8f), Place({0.0f, -0.27f, 0.05f}));
    }
}

void AddHead(ModelAssembler& model, int body, const UnitLook& look) {
    // The head hangs directly on the body, with no neck part. Its lowest point is at 0.11 and the
    // body's top at 0.42, both from the body's centre, which gives the sunken look.
    const int head = model.Part("head", PartRole::Head, body, {0.0f, 0.34f, 0.12f});
    MeshBuilder& shape = model.Shape(head);
    shape.AddUvSphere(0.24f, kRoundSegments, 8, look.bodyColour, Place({0, 0, 0}, {0, 0, 0}, {1.15f, 0.95f, 1.0f}));
    shape.AddBevelBox({0.42f, 0.07f, 0.14f}, 0.03f, Shade(look.bodyColour, 0.75f), Place({0.0f, 0.08f, 0.16f}, {-10, 0, 0}));
    // A wide mouth with two tusks pointing up from the lower jaw.
    shape.AddBevelBox({0.26f, 0.05f, 0.06f}, 0.02f, glm::vec4(0.25f, 0.05f, 0.08f, 1.0f), Place({0.0f, -0.1f, 0.21f}));
    for (float side : {-1.0f, 1.0f}) {
        // The tusks start below the mouth at -0.13 and rise across it to about -0.03, each leaning
        // 10 degrees outwards.
        shape.AddCone(0.035f, 0.1f, 6, kEyeWhite, Place({side * 0.1f, -0.13f, 0.22f}, {0, 0, -side * 10.0f}));
        AddRoundSphere(shape, 0.06f, look, Shade(look.bodyColour, 0.9f), Place({side * 0.27f, 0.02f, 0.0f}, {0, 0, 0}, {0.6f, 1.0f, 0.8f}));
    }
    AddHorns(shape, {0.0f, 0.17f, 0.0f}, 0.3f, 0.22f, look);
    if (look.hasCrown) AddCrown(shape, {0.0f, 0.2f, 0.0f}, 0.12f);
    // A separate part, so that the glow value reaches the eyes but not the head. Any glow above 0
    // gives the same 0.7.
    const int eyes = model.Part("eyes", PartRole::Fixed, head, {0.0f, 0.03f, 0.18f}, look.glow > 0.0f ? 0.7f : 0.0f);
    AddEyes(model.Shape(eyes), glm::vec3(0.0f), 0.2f, 0.06f, look);
}

void AddBackSpikes(MeshBuilder& shape, const UnitLook& look) {
    for (int i = 0; i < look.spikeCount; ++i) {
        // One spike takes the middle value, since the general formula would divide by zero; with a
        // count of zero the loop never runs.
        const float u = look.spikeCount == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(look.spikeCount - 1);
        // Even spikes go to +X and odd ones to -X, which makes two staggered rows.
        const float side = (i % 2 == 0) ? 1.0f : -1.0f;
        const float angle = glm::radians(35.0f + 100.0f * u);  // from the shoulders down the back
        const glm::vec3 at(side * 0.12f, std::sin(angle) * 0.4f, -std::cos(angle - glm::radians(90.0f)) * 0.36f);
        // The line runs outwards through the spike's position, from 0.9 to 1.25 times its distance
        // from the body's centre, so each spike points away from the body. The Place shifts the
        // cone back by half its 0.11 height.
        shape.AddCone(0.045f, 0.11f, 5, look.hornColour, Along(at * 0.9f, at * 1.25f) * Place({0, -0.055f, 0}));
    }
}

}  // namespace

Model BuildMonsterModel(const UnitLook& look, std::string name) {
    ModelAssembler model(std::move(name));
    const int body = model.Part("body", PartRole::Body, -1, {0.0f, kBodyHeight, 0.0f});
    // Used only until the legs are added; the helpers below fetch the meshes of their own parts.
    MeshBuilder& shape = model.Shape(body);
    shape.AddUvSphere(0.42f, kRoundSegments, 9, look.bodyColour, Place({0.0f, 0.02f, 0.0f}, {0, 0, 0}, {1.1f, 0.95f, 0.85f}));
    // The belly reaches z 0.38 and the body 0.357, so it shows as a patch of accent colour in
    // front.
    shape.AddUvSphere(0.32f, kRoundSegments, 8, look.accentColour, Place({0.0f, -0.06f, 0.14f}, {0, 0, 0}, {0.95f, 0.85f, 0.75f}));
    if (look.level >= kFirstBeltLevel) {
        // The scale fits the belt to the oval body. At y -0.18 the body's half width is about 0.40
        // and its half depth 0.31, and the ring's centre line runs at 0.40 and 0.33. Resizing the
        // body means refitting these numbers.
        shape.AddTorus(0.36f, 0.045f, 16, 5, kLeather, Place({0.0f, -0.18f, 0.0f}, {0, 0, 0}, {1.12f, 1.0f, 0.92f}));
        shape.AddBevelBox({0.12f, 0.1f, 0.04f}, 0.015f, kGold, Place({0.0f, -0.18f, 0.34f}));
    }
    AddBackSpikes(shape, look);
    AddLegs(model, body, look);
    AddArms(model, body, look);
    AddHead(model, body, look);
    Model built = model.Finish();
    ScaleModel(built, look.scale);
    return built;
}

}  // namespace ember::art
