#include "platform/render/model_library.h"

#include <algorithm>

#include "platform/log/log.h"
#include "content/art/models/effect_models.h"
#include "content/art/models/scenery_models.h"
#include "content/art/models/unit_models.h"

namespace ember::render {

ModelLibrary ModelLibrary::BuildDefault() {
    ModelLibrary library;
    for (UnitLine line : {UnitLine::Dragon, UnitLine::Monster, UnitLine::MoneyChest}) {
        for (int level = kMinUnitLevel; level <= kMaxUnitLevel; ++level) library.AddUnit(DefaultUnitLook(line, level));
    }
    library.Add(BuildBoardCell(false));
    library.Add(BuildBoardCell(true));
    library.Add(BuildBoardBase());
    std::set<std::string_view> props;
    for (const LocationLook& location : Locations()) {
        library.Add(BuildGround(location));
        props.insert(location.props.begin(), location.props.end());
    }
    for (std::string_view prop : props) library.Add(BuildProp(prop));
    library.Add(BuildCircleWall());
    library.Add(BuildZoneRing());
    library.Add(BuildArrow());
    library.Add(BuildMageOrb());
    library.Add(BuildFireball());
    library.Add(BuildCoin());
    library.Add(BuildCloudPuff());
    library.Add(BuildBlobShadow());
    return library;
}

ModelId ModelLibrary::Add(Model model) {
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

ModelId ModelLibrary::AddUnit(const UnitLook& look) {
    return Add(BuildUnitModel(look, UnitModelName(look.line, std::clamp(look.level, kMinUnitLevel, kMaxUnitLevel))));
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
