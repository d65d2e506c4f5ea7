#include "core/game_controller.h"

#include "platform/runtime/runtime.h"

namespace ember::core {

void GameController::SpawnFlyCoin(units::Entity& ent) { paidUnits_.push_back(&ent); }

void GameController::OnStart() { GetRuntime().GetClock().SetTargetFrameRate(60); }

}  // namespace ember::core
