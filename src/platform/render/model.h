#pragma once
// A procedural model: named parts, each a mesh around its own pivot, so poses can turn and move
// them. Parts form a tree through `parent` (always an earlier part, or −1 for the model's root).
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/mesh.h"

namespace ember::render {

/// What a part does in a pose; parts with the same role move together.
enum class PartRole : std::uint8_t {
    Fixed,  // never moves on its own
    Body,
    Neck,
    Head,
    Jaw,
    WingLeft,
    WingRight,
    Tail,
    LegLeft,
    LegRight,
    ArmLeft,
    ArmRight,
    Lid,  // a box's lid, hinged at its back edge
};

struct ModelPart {
    std::string name;
    PartRole role = PartRole::Fixed;
    int parent = -1;             // index of an earlier part, −1 = the model's origin
    glm::vec3 pivot{0.0f};       // m, in the parent's frame (the model's frame for a root part)
    Mesh mesh;                   // vertices relative to the pivot
    float emissive = 0.0f;       // 0 = lit, 1 = shows its vertex colour at full strength (eyes, glow)
};

struct Model {
    std::string name;
    std::vector<ModelPart> parts;
    glm::vec3 boundsCentre{0.0f};  // model space, at rest
    float boundsRadius = 0.0f;     // m; a sphere around every vertex at rest
    float height = 0.0f;           // m, top of the model above its origin at rest
    float footprintRadius = 0.5f;  // m, the size of its blob shadow
};

/// Scales every pivot and vertex by `factor` (> 0) and refreshes the bounds.
void ScaleModel(Model& model, float factor);

/// Fills the bounds from the parts at rest (pivots chained through the parents).
void ComputeBounds(Model& model);

}  // namespace ember::render
