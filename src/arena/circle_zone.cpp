/*
 * Holds no size of its own: the scale of the borrowed transform is the only record, set outright
 * by SetSettings and then stepped towards a target worked out afresh from the bots on each physics
 * step that isn't held.
 */
#include "arena/circle_zone.h"

#include <algorithm>
#include <limits>

#include "arena/game_controller.h"
#include "arena/level_controller.h"
#include "platform/math/rotation.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"

namespace ember::arena {

void CircleZone::SetSettings(bool active, float size, float newSpeed) {
    speed = newSpeed;
    zone->Object().SetActive(active);
    zone->SetLocalScale({size, kCircleHeight, size});
}

float CircleZone::Size() const { return zone->LocalScale().x; }

void CircleZone::OnPhysicsStep() {
    const GameController& game = *GameController::Instante;
    if (game.IsArenaFrozen() || game.IsFighting() || !zone->Object().ActiveInHierarchy()) return;
    // Bots summing to 60 give a target of 30; a sum of 30 gives 15, raised to the default minSize
    // of 20.
    const float target =
        std::clamp(0.5f * LevelController::Instante->GetBotsSize(), minSize, std::numeric_limits<float>::max());
    const float size = math::MoveTowards(Size(), target, speed * GetRuntime().GetClock().DeltaTime());
    zone->SetLocalScale({size, kCircleHeight, size});
}

}  // namespace ember::arena
