/*
 * Keeps the level position taken from the save record at start, and answers questions about the
 * battle's bot zones from one list of borrowed objects.
 */
#include "core/level_controller.h"

#include "core/save_load_manager.h"
#include "platform/runtime/game_object.h"

namespace ember::core {

void LevelController::OnStart() {
    const core::SaveData& record = SaveLoadManager::Instante->saveData;
    globalCurrentLevel = record.globalCurrentLevel;
    currentLevel = record.level;
    levelLoop = record.levelLoop;
}

std::string LevelController::CurrentLocationName() const { return std::string(kStandInLocationName); }

void LevelController::LoadLevel(std::int32_t /*levelNum*/) { RemoveAllBots(); }

void LevelController::ResetBotsPositions() { EnableAllAgentInBots(); }

void LevelController::NextLevel() {}

void LevelController::RemoveAllBots() {
    for (GameObject* bot : botsInLevel) {
        // Tests the object's own flag, so a zone hidden only by its parent is switched off too.
        if (bot->ActiveSelf()) bot->SetActive(false);
    }
    botsInLevel.clear();
}

void LevelController::EnableAllAgentInBots() {}

bool LevelController::HaveBotsInLevel() const { return BotsInLevel() > 0; }

// A deactivated zone stays in the list but no longer counts.
std::int32_t LevelController::BotsInLevel() const {
    std::int32_t count = 0;
    for (const GameObject* bot : botsInLevel) count += bot->ActiveInHierarchy() ? 1 : 0;
    return count;
}

// Active zones with x scales 1.5 and 2 give 3.5; an inactive one adds nothing, and an empty list
// gives 0.
float LevelController::GetBotsSize() const {
    float sum = 0.0f;
    for (const GameObject* bot : botsInLevel) {
        if (bot->ActiveInHierarchy()) sum += bot->GetTransform().LocalScale().x;
    }
    return sum;
}

}  // namespace ember::core
