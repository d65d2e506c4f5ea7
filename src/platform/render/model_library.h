#pragma once
// Every model the program draws, by name: the program's art adds them at load, built or as a
// builder that runs when the model is first asked for. Ids are handed out once and stay valid for
// the library's life; adding a model under a taken name replaces it (and bumps its revision, so
// the renderer uploads it again). Used from one thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/model.h"
#include "platform/render/model_id.h"

namespace ember::render {

class ModelLibrary {
public:
    /// Adds the model under its name, or replaces the one of that name (same id, next revision).
    ModelId Add(Model model);
    /// Names a model that `build` makes on the first Get, so a run holds the meshes of only the
    /// models its scenes show (the units alone are megabytes). `build` must give the model `name`.
    ModelId AddDeferred(std::string name, std::function<Model()> build);

    /// An invalid id when no model has that name.
    [[nodiscard]] ModelId Find(std::string_view name) const;
    /// As Find, but logs a missing name once, so a content typo shows in the log without flooding it.
    [[nodiscard]] ModelId Require(std::string_view name) const;
    /// Null for an invalid or unknown id. Builds a deferred model.
    [[nodiscard]] const Model* Get(ModelId id) const;
    [[nodiscard]] std::uint32_t Revision(ModelId id) const;  // grows each time the model is replaced
    [[nodiscard]] std::size_t Count() const { return models_.size(); }

private:
    struct Slot {
        mutable std::optional<Model> model;  // empty until its builder has run
        mutable std::function<Model()> build;
        std::uint32_t revision = 1;
    };
    ModelId Place(const std::string& name, Slot slot);

    std::vector<Slot> models_;
    std::unordered_map<std::string, std::uint32_t> byName_;
    mutable std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace ember::render
