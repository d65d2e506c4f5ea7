#include "core/level_controller.h"

#include "core/save_load_manager.h"

namespace ember::core {

void LevelController::OnStart() {
    const core::SaveData& record = SaveLoadManager::Instante->saveData;
    globalCurrentLevel = record.globalCurrentLevel;
    currentLevel = record.level;
    levelLoop = record.levelLoop;
}

std::string LevelController::CurrentLocationName() const { return std::string(kStandInLocationName); }

}  // namespace ember::core
