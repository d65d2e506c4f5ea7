/*
 * Scales a model in place and derives its bounds from vertices offset by the pivots summed down
 * the parent chain; scaling ends by recomputing those bounds.
 */
#include "platform/render/model.h"

#include <algorithm>
#include <cmath>

namespace ember::render {

void ScaleModel(Model& model, float factor) {
    for (ModelPart& part : model.parts) {
        part.pivot *= factor;
        for (Vertex& v : part.mesh.vertices) v.position *= factor;
    }
    ComputeBounds(model);
}

void ComputeBounds(Model& model) {
    std::vector<glm::vec3> origins(model.parts.size(), glm::vec3(0.0f));
    glm::vec3 low(1e9f), high(-1e9f);
    bool hasVertex = false;
    for (std::size_t i = 0; i < model.parts.size(); ++i) {
        const ModelPart& part = model.parts[i];
        // A parent must come before its children in `parts`, or its origin would still read as
        // zero here.
        const glm::vec3 base = part.parent >= 0 ? origins[static_cast<std::size_t>(part.parent)] : glm::vec3(0.0f);
        origins[i] = base + part.pivot;
        for (const Vertex& v : part.mesh.vertices) {
            low = glm::min(low, origins[i] + v.position);
            high = glm::max(high, origins[i] + v.position);
            hasVertex = true;
        }
    }
    if (!hasVertex) {
        model.boundsCentre = glm::vec3(0.0f);
        model.boundsRadius = 0.0f;
        model.height = 0.0f;
        return;
    }
    model.boundsCentre = (low + high) * 0.5f;
    float radius = 0.0f;
    for (std::size_t i = 0; i < model.parts.size(); ++i) {
        for (const Vertex& v : model.parts[i].mesh.vertices) {
            // Needs a second pass, as the centre depends on every vertex.
            radius = std::max(radius, glm::length(origins[i] + v.position - model.boundsCentre));
        }
    }
    model.boundsRadius = radius;
    // Measured from y = 0, not from the lowest vertex.
    model.height = high.y;
    // Sides of 2 and 1 give 0.84; a widest side of 0.3 gives 0.126, raised to 0.2.
    model.footprintRadius = std::max(0.2f, std::max(high.x - low.x, high.z - low.z) * 0.42f);
}

}  // namespace ember::render
