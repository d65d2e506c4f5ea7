#include "platform/render/model_library.h"

#include "platform/log/log.h"

namespace ember::render {

ModelId ModelLibrary::Add(Model model) {
    // Meshes are built a vertex at a time, so their vectors hold up to twice what they use, and
    // the library keeps every model for the whole run.
    for (ModelPart& part : model.parts) {
        part.mesh.vertices.shrink_to_fit();
        part.mesh.indices.shrink_to_fit();
    }
    const auto found = byName_.find(model.name);
    if (found != byName_.end()) {
        Slot& slot = models_[found->second - 1];
        slot.model = std::move(model);
        ++slot.revision;
        return ModelId{found->second};
    }
    std::string name = model.name;
    models_.push_back(Slot{std::move(model), 1});
    const auto value = static_cast<std::uint32_t>(models_.size());  // ids start at 1: 0 means none
    byName_.emplace(std::move(name), value);
    return ModelId{value};
}

ModelId ModelLibrary::Find(std::string_view name) const {
    const auto found = byName_.find(std::string(name));
    return found == byName_.end() ? ModelId{} : ModelId{found->second};
}

ModelId ModelLibrary::Require(std::string_view name) const {
    const ModelId id = Find(name);
    if (!id.IsValid() && reportedMissing_.insert(std::string(name)).second) log::Linef("No model: {}", name);
    return id;
}

const Model* ModelLibrary::Get(ModelId id) const {
    if (!id.IsValid() || id.value > models_.size()) return nullptr;
    return &models_[id.value - 1].model;
}

std::uint32_t ModelLibrary::Revision(ModelId id) const {
    if (!id.IsValid() || id.value > models_.size()) return 0;
    return models_[id.value - 1].revision;
}

}  // namespace ember::render
