#include "content/art/models/unit_face.h"

#include <cmath>

#include "platform/render/model_assembler.h"

namespace ember::art {

using namespace render;  // the art speaks the renderer's vocabulary

void AddEyes(MeshBuilder& shape, glm::vec3 centre, float spacing, float size, const UnitLook& look) {
    const glm::vec4 iris = look.glow > 0.0f ? Mix(glm::vec4(1.0f, 0.6f, 0.1f, 1.0f), glm::vec4(1.0f, 0.95f, 0.3f, 1.0f), look.glow)
                                            : kPupil;
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 at = centre + glm::vec3(side * spacing * 0.5f, 0.0f, 0.0f);
        shape.AddUvSphere(size, 10, 6, kEyeWhite, Place(at, {0, 0, 0}, {1.0f, 1.1f, 0.7f}));
        shape.AddUvSphere(size * 0.58f, 8, 5, iris, Place(at + glm::vec3(side * size * 0.08f, -size * 0.05f, size * 0.55f), {0, 0, 0}, {1, 1.15f, 0.5f}));
        shape.AddUvSphere(size * 0.2f, 6, 4, kEyeWhite, Place(at + glm::vec3(side * size * 0.2f + size * 0.15f, size * 0.3f, size * 0.82f)));
    }
}

void AddHorns(MeshBuilder& shape, glm::vec3 top, float width, float length, const UnitLook& look) {
    const int count = look.hornCount;
    const int pairs = count / 2;
    for (int i = 0; i < pairs; ++i) {
        const float row = static_cast<float>(i);
        for (float side : {-1.0f, 1.0f}) {
            const glm::vec3 at = top + glm::vec3(side * (width * 0.5f + row * width * 0.12f), -row * length * 0.12f, -row * length * 0.35f);
            const float tilt = -25.0f - 12.0f * row;  // rows further back lean further back
            const float spread = side * (18.0f + 8.0f * row);
            shape.AddCone(length * 0.22f, length * (1.0f - 0.1f * row), 7, look.hornColour, Place(at, {tilt, 0.0f, -spread}));
        }
    }
    if (count % 2 == 1) {  // an odd horn stands in the middle, forward, like a crest
        shape.AddCone(length * 0.2f, length * 0.8f, 7, look.hornColour, Place(top + glm::vec3(0.0f, 0.0f, length * 0.3f), {18.0f, 0, 0}));
    }
}

void AddCrown(MeshBuilder& shape, glm::vec3 top, float radius) {
    constexpr int kPoints = 5;
    shape.AddTorus(radius, radius * 0.22f, 12, 6, kGold, Place(top + glm::vec3(0.0f, radius * 0.15f, 0.0f)));
    for (int i = 0; i < kPoints; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / kPoints;
        const glm::vec3 rim(std::cos(angle) * radius, radius * 0.4f, std::sin(angle) * radius);
        shape.AddCone(radius * 0.28f, radius * 0.6f, 5, kGold, Place(top + rim));
        shape.AddIcosphere(radius * 0.13f, 0, kRuby, Place(top + rim * glm::vec3(1.08f, 0.45f, 1.08f)));
    }
}

}  // namespace ember::art
