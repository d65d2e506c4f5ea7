#pragma once
// The unit templates of the repository's content folder, loaded once for the art's tests.
#include <filesystem>
#include <variant>

#include "content/unit_templates.h"

namespace ember::art {

inline std::filesystem::path ShippedUnitsFile() {
    return std::filesystem::path(EMBER_CONTENT_DIR) / content::kUnitTemplatesFileName;
}

inline const content::UnitTemplates& ShippedUnits() {
    static const content::UnitTemplates units = std::get<content::UnitTemplates>(content::LoadUnitTemplates(ShippedUnitsFile()));
    return units;
}

}  // namespace ember::art
