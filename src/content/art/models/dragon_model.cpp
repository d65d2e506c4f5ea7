// A chubby four-limbed dragon: round body, neck and big head, bat wings, a tail with a spade tip.
// Built at scale 1 (about 1.1 m tall), then scaled by the look.
#include <algorithm>
#include <cmath>

#include "platform/render/model_assembler.h"
#include "content/art/models/unit_face.h"
#include "content/art/models/unit_models.h"

namespace ember::art {

using namespace render;  // the art speaks the renderer's vocabulary

namespace {

constexpr float kBodyHeight = 0.55f;  // m, body centre above the ground at scale 1
constexpr int kRoundSegments = 12;    // enough for a soft silhouette at phone size

// Builds one wing; side is 1 for the left (+X) and -1 for the right, and mirrors each X value. The
// part's origin is the shoulder, so every point below is measured from there.
void AddWing(ModelAssembler& model, int body, float side, const UnitLook& look) {
    const float span = 0.45f + 0.015f * static_cast<float>(look.level);  // wings outgrow the body
    const int wing = model.Part(side > 0 ? "wing_left" : "wing_right", side > 0 ? PartRole::WingLeft : PartRole::WingRight,
                                body, {side * 0.16f, 0.2f, -0.06f});
    MeshBuilder& shape = model.Shape(wing);
    const glm::vec4 bone = Shade(look.bodyColour, 0.85f);
    const glm::vec4 skin = Mix(look.accentColour, look.bodyColour, 0.35f);
    const glm::vec3 root(0.0f);
    const glm::vec3 tip(side * span, span * 0.55f, -span * 0.25f);
    // The skin hangs between the leading bone and three finger points behind it.
    const glm::vec3 fingers[3] = {{side * span * 0.95f, span * 0.12f, -span * 0.55f},
                                  {side * span * 0.62f, span * 0.02f, -span * 0.62f},
                                  {side * span * 0.28f, 0.0f, -span * 0.45f}};
    glm::vec3 previous = tip;
    for (const glm::vec3& finger : fingers) {
        // Each triangle shares the root and one edge with the one before, so the finger points
        // must stay in order from the tip inwards. The skin is a single sheet seen from above and
        // below, hence two-sided.
        shape.AddTwoSidedTriangle(root, previous, finger, skin);
        previous = finger;
    }
    shape.AddCapsule(0.035f, glm::length(tip - root), RoundSegments(0.035f, look), bone, Along(root, tip));
    // The Z turn takes the opposite sign of side, so the claw leans outwards on both wings.
    shape.AddCone(0.035f, 0.12f, 5, look.hornColour, Place(tip, {0, 0, -side * 30.0f}));
}

void AddTail(ModelAssembler& model, int body, const UnitLook& look) {
    const int tail = model.Part("tail", PartRole::Tail, body, {0.0f, -0.08f, -0.34f});
    MeshBuilder& shape = model.Shape(tail);
    // Only a little longer each level: a longer tail would reach past the board cell at the top levels.
    const float length = 0.45f + 0.005f * static_cast<float>(look.level);
    // Turning the upright cone by -100 degrees about X points it backwards and 10 degrees below
    // level.
    shape.AddCone(0.14f, length, RoundSegments(0.14f, look), look.bodyColour, Place({0.0f, 0.0f, 0.0f}, {-100.0f, 0, 0}));
    // Follows the cone's end, so it has to change with the length and the angle above. At level 10
    // the length is 0.5, which puts the spade at about y -0.05 and z -0.49.
    const glm::vec3 tip(0.0f, -length * std::cos(glm::radians(80.0f)) * 0.6f, -length * 0.98f);
    // A square plate turned 45 degrees shows a corner to the rear, which gives the spade outline.
    shape.AddBevelBox({0.2f, 0.04f, 0.2f}, 0.015f, look.accentColour, Place(tip, {0, 45, 0}));
}

void AddLimbs(ModelAssembler& model, int body, const UnitLook& look) {
    const glm::vec4 claw = look.hornColour;
    for (float side : {1.0f, -1.0f}) {
        const int leg = model.Part(side > 0 ? "leg_left" : "leg_right", side > 0 ? PartRole::LegLeft : PartRole::LegRight,
                                   body, {side * 0.2f, -0.2f, -0.06f});
        MeshBuilder& legShape = model.Shape(leg);
        legShape.AddCapsule(0.12f, 0.1f, RoundSegments(0.12f, look), look.bodyColour, Place({0.0f, -0.12f, 0.0f}));
        // The hip is at 0.55 - 0.2 = 0.35 and the flattened foot reaches 0.27 + 0.07 below it, so
        // the sole ends about 0.01 above the ground. Body height, hip offset and this line have to
        // change together.
        AddRoundSphere(legShape, 0.13f, look, Shade(look.bodyColour, 0.92f), Place({0.0f, -0.27f, 0.06f}, {0, 0, 0}, {1.0f, 0.55f, 1.35f}));
        // The foot ends at z 0.236, so claws that start at 0.22 stick out in front of it.
        for (float toe : {-0.06f, 0.0f, 0.06f}) legShape.AddCone(0.025f, 0.06f, 5, claw, Place({toe, -0.3f, 0.22f}, {80, 0, 0}));

        const int arm = model.Part(side > 0 ? "arm_left" : "arm_right", side > 0 ? PartRole::ArmLeft : PartRole::ArmRight,
                                   body, {side * 0.2f, -0.02f, 0.24f});
        MeshBuilder& armShape = model.Shape(arm);
        armShape.AddCapsule(0.07f, 0.12f, RoundSegments(0.07f, look), look.bodyColour, Place({0.0f, -0.08f, 0.04f}, {25, 0, 0}));
        AddRoundSphere(armShape, 0.08f, look, Shade(look.bodyColour, 0.92f), Place({0.0f, -0.17f, 0.09f}));
    }
}

void AddBackSpikes(MeshBuilder& shape, const UnitLook& look) {
    // Spikes run along the spine from the neck down the back; more spikes at higher levels.
    for (int i = 0; i < look.spikeCount; ++i) {
        // A single spike sits at the middle of the arc; the general formula would divide zero by
        // zero for it.
        const float u = look.spikeCount == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(look.spikeCount - 1);
        const float angle = glm::radians(40.0f + 110.0f * u);  // over the top, front to back
        // The arc is an ellipse slightly larger than the body, whose half height is 0.317 and half
        // length 0.403, so the spikes start near the skin instead of deep inside.
        const glm::vec3 at(0.0f, std::sin(angle) * 0.33f, std::cos(angle) * 0.44f);
        // Spikes swell towards the middle of the row: 0.05 at both ends, 0.08 halfway.
        const float size = 0.05f + 0.03f * std::sin(u * 3.14159f);
        shape.AddCone(size, size * 1.8f, 5, look.hornColour, Place(at, {glm::degrees(angle) - 90.0f, 0, 0}));
    }
}

void AddHead(ModelAssembler& model, int body, const UnitLook& look) {
    // Neck, head and eyes form a chain of parents, so a turn of the neck carries the head and the
    // eyes with it.
    const int neck = model.Part("neck", PartRole::Neck, body, {0.0f, 0.16f, 0.22f});
    model.Shape(neck).AddCapsule(0.13f, 0.16f, RoundSegments(0.13f, look), look.bodyColour, Place({0.0f, 0.1f, 0.05f}, {25, 0, 0}));
    // A thinner strip in the accent colour, set forward so that it shows about 0.03 in front of
    // the neck as a throat.
    model.Shape(neck).AddCapsule(0.09f, 0.12f, RoundSegments(0.09f, look), look.accentColour, Place({0.0f, 0.08f, 0.12f}, {25, 0, 0}));

    // Offsets add up along the chain: the head's centre is at 0.55 + 0.16 + 0.28 = 0.99 above the
    // ground at scale 1.
    const int head = model.Part("head", PartRole::Head, neck, {0.0f, 0.28f, 0.12f});
    MeshBuilder& shape = model.Shape(head);
    shape.AddUvSphere(0.25f, kRoundSegments, 8, look.bodyColour, Place({0, 0, 0}, {0, 0, 0}, {1.0f, 0.92f, 1.0f}));
    shape.AddBevelBox({0.3f, 0.17f, 0.24f}, 0.07f, look.bodyColour, Place({0.0f, -0.07f, 0.2f}));
    shape.AddBevelBox({0.26f, 0.05f, 0.2f}, 0.02f, look.accentColour, Place({0.0f, -0.14f, 0.2f}));
    for (float side : {-1.0f, 1.0f}) {
        // The snout's front face is at z 0.32, so each nostril is half sunk into it.
        AddRoundSphere(shape, 0.022f, look, kPupil, Place({side * 0.07f, -0.02f, 0.32f}));
        shape.AddCone(0.05f, 0.1f, 6, Shade(look.bodyColour, 0.8f), Place({side * 0.2f, 0.06f, -0.08f}, {-60, 0, -side * 50.0f}));
    }
    AddHorns(shape, {0.0f, 0.17f, -0.04f}, 0.2f, 0.2f, look);
    if (look.hasCrown) AddCrown(shape, {0.0f, 0.21f, 0.02f}, 0.11f);

    // The eyes are a part of their own because the last argument applies to a whole part. It is a
    // switch, not a scale: a glow of 0.1 already gives the full 0.7.
    const int eyes = model.Part("eyes", PartRole::Fixed, head, {0.0f, 0.06f, 0.14f}, look.glow > 0.0f ? 0.7f : 0.0f);
    AddEyes(model.Shape(eyes), glm::vec3(0.0f), 0.22f, 0.075f, look);
}

}  // namespace

Model BuildDragonModel(const UnitLook& look, std::string name) {
    ModelAssembler model(std::move(name));
    const int body = model.Part("body", PartRole::Body, -1, {0.0f, kBodyHeight, 0.0f});
    // The body comes first because the other parts need its index as parent. Its mesh is finished
    // before any further part is added, so nothing relies on this reference staying valid after
    // that.
    MeshBuilder& shape = model.Shape(body);
    shape.AddUvSphere(0.36f, kRoundSegments, 9, look.bodyColour, Place({0, 0, 0}, {0, 0, 0}, {0.92f, 0.88f, 1.12f}));
    shape.AddUvSphere(0.28f, kRoundSegments, 8, look.accentColour, Place({0.0f, -0.06f, 0.14f}, {0, 0, 0}, {0.85f, 0.85f, 0.8f}));
    AddBackSpikes(shape, look);
    AddLimbs(model, body, look);
    AddWing(model, body, 1.0f, look);
    AddWing(model, body, -1.0f, look);
    AddTail(model, body, look);
    AddHead(model, body, look);
    Model built = model.Finish();
    // Scaling comes last, on the finished model, so all sizes and offsets above can be written in
    // metres at scale 1.
    ScaleModel(built, look.scale);
    return built;
}

}  // namespace ember::art
