/*
 * Adds the face and head pieces to a mesh that the caller is building. Positions come from the
 * caller, while the look supplies glow, horn count and colour, and its scale decides how finely
 * round parts are cut. Sizes here are unscaled: scale picks the segment count but does not enlarge
 * the shapes.
 */
#include "content/art/models/unit_face.h"

#include <cmath>

#include "platform/render/model_assembler.h"

namespace ember::art {

using namespace render;  // the art speaks the renderer's vocabulary

int RoundSegments(float radius, const UnitLook& look) {
    // Judged at final size: a 0.08 m part has 6 segments at scale 1, but 8 at scale 1.5, where it
    // measures 0.12 m.
    const float size = radius * look.scale;
    if (size >= 0.2f) return 12;  // bodies and heads: the silhouette shows
    if (size >= 0.1f) return 8;   // limbs
    if (size >= 0.04f) return 6;  // eyes, ears, thin bones
    return 4;                     // glints and nostrils
}

void AddRoundSphere(MeshBuilder& shape, float radius, const UnitLook& look, glm::vec4 colour, const glm::mat4& at) {
    const int segments = RoundSegments(radius, look);
    shape.AddUvSphere(radius, segments, RoundRings(segments), colour, at);
}

void AddEyes(MeshBuilder& shape, glm::vec3 centre, float spacing, float size, const UnitLook& look) {
    const glm::vec4 iris = look.glow > 0.0f ? Mix(glm::vec4(1.0f, 0.6f, 0.1f, 1.0f), glm::vec4(1.0f, 0.95f, 0.3f, 1.0f), look.glow)
                                            : kPupil;
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 at = centre + glm::vec3(side * spacing * 0.5f, 0.0f, 0.0f);
        AddRoundSphere(shape, size, look, kEyeWhite, Place(at, {0, 0, 0}, {1.0f, 1.1f, 0.7f}));
        AddRoundSphere(shape, size * 0.58f, look, iris, Place(at + glm::vec3(side * size * 0.08f, -size * 0.05f, size * 0.55f), {0, 0, 0}, {1, 1.15f, 0.5f}));
        // The 0.15 shift is not mirrored by side, so both glints lean the same way, as if lit by
        // one lamp. Offsets towards +Z grow from white to iris to glint, so that each shows in
        // front of the last.
        AddRoundSphere(shape, size * 0.2f, look, kEyeWhite, Place(at + glm::vec3(side * size * 0.2f + size * 0.15f, size * 0.3f, size * 0.82f)));
    }
}

void AddHorns(MeshBuilder& shape, glm::vec3 top, float width, float length, const UnitLook& look) {
    const int count = look.hornCount;
    // Five horns make two pairs and one in the middle; zero adds nothing. Further pairs stand
    // wider, lower and further back, and are 10% shorter per row.
    const int pairs = count / 2;
    for (int i = 0; i < pairs; ++i) {
        const float row = static_cast<float>(i);
        for (float side : {-1.0f, 1.0f}) {
            const glm::vec3 at = top + glm::vec3(side * (width * 0.5f + row * width * 0.12f), -row * length * 0.12f, -row * length * 0.35f);
            const float tilt = -25.0f - 12.0f * row;  // rows further back lean further back
            const float spread = side * (18.0f + 8.0f * row);
            shape.AddCone(length * 0.22f, length * (1.0f - 0.1f * row), RoundSegments(length * 0.22f, look), look.hornColour, Place(at, {tilt, 0.0f, -spread}));
        }
    }
    if (count % 2 == 1) {  // an odd horn stands in the middle, forward, like a crest
        shape.AddCone(length * 0.2f, length * 0.8f, RoundSegments(length * 0.2f, look), look.hornColour, Place(top + glm::vec3(0.0f, 0.0f, length * 0.3f), {18.0f, 0, 0}));
    }
}

void AddCrown(MeshBuilder& shape, glm::vec3 top, float radius) {
    constexpr int kPoints = 5;
    shape.AddTorus(radius, radius * 0.22f, 10, 4, kGold, Place(top + glm::vec3(0.0f, radius * 0.15f, 0.0f)));
    for (int i = 0; i < kPoints; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / kPoints;
        const glm::vec3 rim(std::cos(angle) * radius, radius * 0.4f, std::sin(angle) * radius);
        shape.AddCone(radius * 0.28f, radius * 0.6f, 5, kGold, Place(top + rim));
        // Scaling the rim point puts a gem under each spike, at 0.4 * 0.45 = 0.18 of the radius.
        shape.AddIcosphere(radius * 0.13f, 0, kRuby, Place(top + rim * glm::vec3(1.08f, 0.45f, 1.08f)));
    }
}

}  // namespace ember::art
