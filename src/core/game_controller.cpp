#include "core/game_controller.h"

#include "core/save_load_manager.h"
#include "platform/runtime/runtime.h"

namespace ember::core {

void GameController::SpawnFlyCoin(units::Entity& ent) { paidUnits_.push_back(&ent); }

void GameController::OnStart() {
    moneyCount = SaveLoadManager::Instante->saveData.money;
    moneyVisible = moneyCount;
    GetRuntime().GetClock().SetTargetFrameRate(60);
}

}  // namespace ember::core
