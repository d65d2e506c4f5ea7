// Feeds arbitrary bytes to the level list loader as the text of levels.json. Whatever the bytes,
// it answers with a list or with an error naming the field; a list that loads holds what the
// game relies on: at least one level, distinct location names, one to four armies a level, each
// fixed army one to sixteen units and each band with its ends in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "content/level_list.h"
#include "core/bot_army_generator.h"
#include "memory_file.h"

namespace {

bool IsArmyUsable(const ember::core::BotZoneData& army) {
    if (!army.allEntity.empty()) return army.allEntity.size() <= static_cast<std::size_t>(ember::core::kMaxArmyUnits);
    return army.minRange <= army.maxRange && army.coefficient > 0.0f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ember::content;
    const LevelListOrError loaded = LoadLevelList(ember::fuzz::MemoryFile("levels.json", data, size));
    if (const auto* error = std::get_if<LoadError>(&loaded)) {
        if (error->reason.empty() || error->Message().empty()) std::abort();
        return 0;
    }
    const LevelList& levels = std::get<LevelList>(loaded);
    if (levels.empty()) std::abort();
    std::set<std::string> names;
    for (const LevelDesc& level : levels) {
        if (!names.insert(level.location.name).second) std::abort();
        if (level.bots.empty() || level.bots.size() > kMaxArmiesPerLevel) std::abort();
        for (const auto& army : level.bots) {
            if (!IsArmyUsable(army)) std::abort();
        }
    }
    return 0;
}
