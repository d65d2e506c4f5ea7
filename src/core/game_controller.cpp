#include "core/game_controller.h"

#include "core/save_load_manager.h"
#include "platform/runtime/runtime.h"

namespace ember::core {

void GameController::SpawnFlyCoin(units::Entity& ent) { paidUnits_.push_back(&ent); }

// STAND-IN: the camera rig frames fights once it is built; until then the request is dropped.
void GameController::SetBattleView(glm::vec3 /*botPos*/) {}

void GameController::OnStart() {
    moneyCount = SaveLoadManager::Instante->saveData.money;
    moneyVisible = moneyCount;
    GetRuntime().GetClock().SetTargetFrameRate(60);
}

}  // namespace ember::core
