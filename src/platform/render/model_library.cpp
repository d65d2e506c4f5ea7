#include "platform/render/model_library.h"

#include "platform/log/log.h"

namespace ember::render {

namespace {

// Meshes are built a vertex at a time, so their vectors hold up to twice what they use, and the
// library keeps every model for the whole run.
Model Trimmed(Model model) {
    for (ModelPart& part : model.parts) {
        part.mesh.vertices.shrink_to_fit();
        part.mesh.indices.shrink_to_fit();
    }
    return model;
}

}  // namespace

ModelId ModelLibrary::Add(Model model) {
    const std::string name = model.name;
    return Place(name, Slot{.model = Trimmed(std::move(model)), .build = {}});
}

ModelId ModelLibrary::AddDeferred(std::string name, std::function<Model()> build) {
    return Place(name, Slot{.model = std::nullopt, .build = std::move(build)});
}

ModelId ModelLibrary::Place(const std::string& name, Slot slot) {
    const auto found = byName_.find(name);
    if (found != byName_.end()) {
        Slot& taken = models_[found->second - 1];
        taken.model = std::move(slot.model);
        taken.build = std::move(slot.build);
        ++taken.revision;
        return ModelId{found->second};
    }
    models_.push_back(std::move(slot));
    const auto value = static_cast<std::uint32_t>(models_.size());  // ids start at 1: 0 means none
    byName_.emplace(name, value);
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
    const Slot& slot = models_[id.value - 1];
    if (!slot.model) {
        slot.model = Trimmed(slot.build());
        slot.build = nullptr;  // its captures (a unit's look) are not needed again
    }
    return &*slot.model;
}

std::uint32_t ModelLibrary::Revision(ModelId id) const {
    if (!id.IsValid() || id.value > models_.size()) return 0;
    return models_[id.value - 1].revision;
}

}  // namespace ember::render
