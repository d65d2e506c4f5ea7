/*
 * Builds a model in two parallel lists, its parts and one mesh builder for each. Part() returns
 * the index that Shape() and the parent argument of later Part() calls take. Finish() bakes the
 * meshes first, since the bounds are computed from their vertices, then moves the model out,
 * leaving the assembler spent.
 */
#include "platform/render/model_assembler.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/log/log.h"

namespace ember::render {

ModelAssembler::ModelAssembler(std::string name) { model_.name = std::move(name); }

int ModelAssembler::Part(std::string name, PartRole role, int parent, glm::vec3 pivot, float emissive) {
    const int index = static_cast<int>(model_.parts.size());
    // Also catches a part naming itself. Parents staying earlier in the list is what lets
    // PoseModel chain transforms in one pass.
    if (parent >= index) {
        log::Linef("model {}: part {} names a later parent; attached to the origin", model_.name, name);
        parent = -1;
    }
    ModelPart part;
    part.name = std::move(name);
    part.role = role;
    part.parent = parent;
    part.pivot = pivot;
    part.emissive = emissive;
    model_.parts.push_back(std::move(part));
    builders_.emplace_back();
    return index;
}

// The reference points into a vector, so a later Part() call can invalidate it. An index out of
// range throws.
MeshBuilder& ModelAssembler::Shape(int part) { return builders_.at(static_cast<std::size_t>(part)); }

Model ModelAssembler::Finish() {
    for (std::size_t i = 0; i < builders_.size(); ++i) model_.parts[i].mesh = builders_[i].Build();
    ComputeBounds(model_);
    builders_.clear();
    return std::move(model_);
}

glm::mat4 Place(glm::vec3 position, glm::vec3 eulerDegrees, glm::vec3 scale) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(eulerDegrees.y), glm::vec3(0, 1, 0));
    m = glm::rotate(m, glm::radians(eulerDegrees.x), glm::vec3(1, 0, 0));
    m = glm::rotate(m, glm::radians(eulerDegrees.z), glm::vec3(0, 0, 1));
    return glm::scale(m, scale);
}

glm::mat4 Along(glm::vec3 from, glm::vec3 to) {
    const glm::vec3 along = to - from;
    const float length = glm::length(along);
    glm::mat4 at = glm::translate(glm::mat4(1.0f), (from + to) * 0.5f);
    // Coincident ends give no direction to divide out, so only the midpoint is used.
    if (length < 1e-6f) return at;
    const glm::vec3 dir = along / length;
    const glm::vec3 axis = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), dir);
    const float angle = std::acos(std::clamp(dir.y, -1.0f, 1.0f));
    // Straight up or down leaves a zero axis that can't be normalised; down then takes a half turn
    // about X.
    if (glm::length(axis) > 1e-6f) return at * glm::mat4_cast(glm::angleAxis(angle, glm::normalize(axis)));
    return dir.y < 0.0f ? glm::rotate(at, 3.14159265f, glm::vec3(1.0f, 0.0f, 0.0f)) : at;
}

glm::vec4 Shade(glm::vec4 colour, float factor) {
    return {glm::clamp(glm::vec3(colour) * factor, 0.0f, 1.0f), colour.a};
}

glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t) { return a + (b - a) * t; }

}  // namespace ember::render
