#pragma once
// What the steps that build the game scene share: the content read so far and the object
// templates the pool will copy. Templates live in a deque so the pool can borrow them safely.
#include <deque>
#include <filesystem>
#include <optional>
#include <vector>

#include "content/game_scene.h"
#include "content/level_list.h"
#include "content/unit_templates.h"
#include "core/object_pooling.h"
#include "platform/templates/object_template.h"

namespace ember::content {

struct GameBuild {
    GameSceneDesc desc;
    std::optional<UnitTemplates> units;
    std::optional<LevelList> levels;
    std::deque<ObjectTemplate> templates;
    std::vector<core::ObjectToPool> pool;

    /// Keeps `objectTemplate` for the scene's life and lists it in the pool under its name.
    void AddToPool(ObjectTemplate objectTemplate) {
        templates.push_back(std::move(objectTemplate));
        pool.push_back({templates.back().name, &templates.back(), {}});
    }
};

}  // namespace ember::content
