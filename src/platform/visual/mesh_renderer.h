#pragma once
// What the front end draws for an object: a named procedural mesh and its own material.
// Headless runs keep the state only. Switching the component off hides the mesh.
#include <string>

#include <glm/glm.hpp>

#include "platform/runtime/component.h"

namespace ember {

struct Material {
    glm::vec4 color{1.0f};  // RGBA, multiplied into the mesh's colours
    std::string texture{};  // a named procedural texture, or empty for none
};

class MeshRenderer : public Component {
public:
    MeshRenderer(GameObject& object, std::string mesh, Material material = {})
        : Component(object), mesh_(std::move(mesh)), material_(std::move(material)) {}

    [[nodiscard]] const std::string& Mesh() const { return mesh_; }
    void SetMesh(std::string mesh) { mesh_ = std::move(mesh); }
    /// Each renderer owns its material, so changing one cell's colour never changes another's.
    [[nodiscard]] Material& GetMaterial() { return material_; }
    [[nodiscard]] const Material& GetMaterial() const { return material_; }
    [[nodiscard]] bool IsVisible() const { return IsActiveAndEnabled(); }
    bool castsShadow = true;
    bool transparent = false;

private:
    std::string mesh_;
    Material material_;
};

}  // namespace ember
