#pragma once
// Builds a Model part by part: each part gets its own MeshBuilder, and Finish() bakes the meshes
// and the bounds. Also the few transform shorthands the model builders share.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/mesh_builder.h"
#include "platform/render/model.h"

namespace ember::render {

class ModelAssembler {
public:
    explicit ModelAssembler(std::string name);

    /// Adds a part and returns its index; `parent` must be an earlier part or −1.
    int Part(std::string name, PartRole role, int parent, glm::vec3 pivot, float emissive = 0.0f);
    MeshBuilder& Shape(int part);
    [[nodiscard]] Model Finish();

private:
    Model model_;
    std::vector<MeshBuilder> builders_;
};

/// Translate, then rotate by Euler angles in degrees (applied Y, then X, then Z), then scale.
glm::mat4 Place(glm::vec3 position, glm::vec3 eulerDegrees = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f));
/// Places a shape built along +Y (capsule, cylinder centred on the origin) on the segment from → to.
glm::mat4 Along(glm::vec3 from, glm::vec3 to);
glm::vec4 Shade(glm::vec4 colour, float factor);  // scales RGB, keeps alpha
glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t);

}  // namespace ember::render
