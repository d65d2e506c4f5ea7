#pragma once
// A test world with what units and zones stand on: the arena's navigation mesh baked from a
// ground with obstacles, the save manager and game controller the units report to, and the pool
// with the shipped unit, projectile and puff templates. Vibration is switched on, so haptic
// pulses are recorded.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "content/game_build.h"
#include "arena/game_controller.h"
#include "core/object_pooling.h"
#include "platform/nav/flat_ground.h"
#include "platform/runtime/game_object.h"
#include "support/test_world.h"
#include "units/entity.h"

namespace ember::testing {

/// A 60 × 60 m ground with a ring of boxes round the middle, well clear of the centre.
nav::FlatGroundDesc ArenaGround();

class UnitWorld {
public:
    explicit UnitWorld(const nav::FlatGroundDesc& ground = ArenaGround());

    TestWorld world;
    content::GameBuild build;  // owns the templates the pool copies
    core::ObjectPooling* pool = nullptr;
    arena::GameController* game = nullptr;

    /// An active unit of that template from the pool, standing at `position`.
    units::Entity& Spawn(std::string_view name, glm::vec3 position = glm::vec3(0.0f));
    /// Units of those names in order, standing in a row along +x from `start`, 2 m apart.
    std::vector<units::Entity*> SpawnRow(const std::vector<std::string_view>& names, glm::vec3 start);
    /// Steps frames until every behaviour made so far has started (kinds set their types there).
    void Settle() { world.Frames(2); }

    /// A zone object built as the zone templates build it, with the component `Zone`, at `position`.
    template <typename Zone>
    Zone& MakeZone(glm::vec3 position);

private:
    GameObject& NewZoneObject(glm::vec3 position);
};

}  // namespace ember::testing

#include "content/zone_objects.h"

namespace ember::testing {

template <typename Zone>
Zone& UnitWorld::MakeZone(glm::vec3 position) {
    GameObject& root = NewZoneObject(position);
    Zone& zone = content::BuildZone<Zone>(root);
    root.SetActive(true);
    return zone;
}

}  // namespace ember::testing
