#include "core/save_load_manager.h"

#include "core/game_controller.h"
#include "core/level_controller.h"
#include "core/save/save_file.h"
#include "merge/merge_grid.h"
#include "platform/files/set_aside.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/runtime.h"
#include "units/entity.h"

namespace ember::core {

void SaveLoadManager::OnCreate() {
    Singleton::OnCreate();
    LoadData();
}

void SaveLoadManager::EnsureSettingKeys() {
    prefs::Preferences& preferences = GetRuntime().GetServices().preferences;
    if (!preferences.HasKey("vibration")) preferences.SetInt("vibration", 1);
    if (!preferences.HasKey("sound")) preferences.SetInt("sound", 1);
}

void SaveLoadManager::LoadData() {
    EnsureSettingKeys();
    SaveFileRead read = ReadSaveFile(saveFile_);
    if (auto* loaded = std::get_if<core::SaveData>(&read)) {
        saveData = std::move(*loaded);
        log::Line("Game data loaded!");
        return;
    }
    if (auto* error = std::get_if<SaveError>(&read)) {
        // A damaged save is kept aside for a look later, never overwritten by the next save.
        log::Linef("The save file cannot be read: {}", error->Text());
        auto aside = files::SetAsideDamagedFile(saveFile_);
        if (auto* path = std::get_if<std::filesystem::path>(&aside)) {
            log::Linef("The damaged save file was kept as {}", path->string());
        } else {
            log::Linef("The damaged save file could not be kept aside: {}", std::get<files::SetAsideError>(aside).reason);
        }
    }
    saveData = DefaultSaveData();
    log::Line("Empty save data. Creating New");
}

core::SaveData SaveLoadManager::BuildRecord() const {
    core::SaveData record;
    record.money = GameController::Instante->moneyCount;
    const LevelController& level = *LevelController::Instante;
    record.level = level.currentLevel;
    record.levelLoop = level.levelLoop;
    record.globalCurrentLevel = level.globalCurrentLevel;
    const merge::MergeGrid& grid = *merge::MergeGrid::Instante;
    auto& units = record.allEntity.emplace();
    units.reserve(static_cast<std::size_t>(grid.GetEntityCount()));
    for (std::size_t k = 0; k < grid.allEntity.size(); ++k) {
        if (const units::Entity* unit = grid.allEntity[k]) {
            units.push_back(EntityData{unit->entityName, static_cast<std::int32_t>(k + 1)});
        }
    }
    return record;
}

void SaveLoadManager::SaveData() {
    if (!GetRuntime().GetServices().preferences.HasKey("first_tutorial")) return;
    if (auto error = WriteSaveFile(saveFile_, BuildRecord())) {
        log::Linef("Game data not saved: {}", error->Text());
        return;
    }
    log::Line("Game data saved!");
}

}  // namespace ember::core
