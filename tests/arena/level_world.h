#pragma once
// The game scene with a level list of the test's own (or the shipped one), started from a given
// save record, with the arena pieces the level loader reads: a player zone holding the board's
// units and the closing circle at its battle start size.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "arena/bot_zone.h"
#include "arena/circle_zone.h"
#include "arena/player_zone.h"
#include "content/game_scene.h"
#include "content/level_list.h"
#include "content/loading_scene.h"
#include "content/unit_templates.h"
#include "content/zone_objects.h"
#include "arena/game_controller.h"
#include "arena/level_controller.h"
#include "core/object_pooling.h"
#include "core/save/save_data.h"
#include "core/save/save_file.h"
#include "merge/merge_grid.h"
#include "platform/analytics/analytics_reporter.h"
#include "platform/runtime/game_object.h"
#include "support/temp_folder.h"
#include "support/test_world.h"
#include "arena/battle_circle.h"
#include "units/entity.h"

namespace ember::arena::test {

/// One level's entry of levels.json with these armies; `index` makes its location name unique.
inline nlohmann::json LevelEntry(std::size_t index, const std::vector<nlohmann::json>& bots) {
    return {{"location",
             {{"name", "Place" + std::to_string(index + 1)},
              {"ground", "Ground_Grassland"},
              {"tint", {255, 255, 255}},
              {"props", {{{"model", "Tree"}, {"count", 2}, {"radius", 118}, {"phase", 0.0}, {"scale", 1.0}}}}}},
            {"platform", {{"sinkSeconds", 1.0}, {"scaleSeconds", 1.0}}},
            {"music", "music_level" + std::to_string(index + 1)},
            {"bots", nlohmann::json(bots)}};
}

inline nlohmann::json FixedArmy(std::vector<std::string> units) { return {{"units", std::move(units)}}; }
inline nlohmann::json Band(float minRange, float maxRange, float coefficient = 1.0f) {
    return {{"minRange", minRange}, {"maxRange", maxRange}, {"coefficient", coefficient}};
}

/// `count` levels, each with the same armies.
inline nlohmann::json LevelList(std::size_t count, const std::vector<nlohmann::json>& bots) {
    nlohmann::json levels = nlohmann::json::array();
    for (std::size_t i = 0; i < count; ++i) levels.push_back(LevelEntry(i, bots));
    return {{"levels", levels}};
}

struct LevelWorldDesc {
    std::optional<nlohmann::json> levels{};  // none: the shipped list
    std::optional<core::SaveData> save{};     // none: the new game
};

class LevelWorld {
public:
    explicit LevelWorld(const LevelWorldDesc& desc = {}) {
        world.GetRuntime().GetServices().analytics = &analytics;
        world.Prefs().SetInt("first_tutorial", 1);
        if (desc.save) {
            EXPECT_FALSE(core::WriteSaveFile(world.DataFolder() / "SaveData.dat", *desc.save));
        }
        content::GameSceneDesc scene{.dataFolder = world.DataFolder(), .contentFolder = EMBER_CONTENT_DIR};
        if (desc.levels) {
            std::filesystem::copy_file(std::filesystem::path(EMBER_CONTENT_DIR) / content::kUnitTemplatesFileName, content_ / content::kUnitTemplatesFileName);
            std::ofstream(content_ / content::kLevelListFileName) << desc.levels->dump(2);
            scene.contentFolder = content_.Path();
        }
        content::RegisterGameScene(world.GetRuntime(), scene);
        EXPECT_TRUE(world.GetRuntime().LoadSceneByName(content::kGameSceneName));
        world.Frames(1);  // every controller's start
        analytics = {};   // the start reported the board's "lobby_start"; each test counts from here
        BuildArena();
    }

    analytics::RecordingAnalytics analytics;  // before the world: the scene may report to it to the end
    testing::TestWorld world;
    arena::PlayerZone* player = nullptr;
    arena::CircleZone* circle = nullptr;

    [[nodiscard]] arena::LevelController& Level() const { return *arena::LevelController::Instante; }
    [[nodiscard]] arena::GameController& Game() const { return *arena::GameController::Instante; }

    /// The board's units, as the battle start hands them to the player's zone.
    void TakeBoardToArena() {
        std::vector<units::Entity*> army;
        for (units::Entity* unit : merge::MergeGrid::Instante->allEntity) {
            if (unit != nullptr) army.push_back(unit);
        }
        player->SetEnt(army);
    }
    void SetCircle(float size) { circle->zone->SetLocalScale({size, 25.0f, size}); }

    [[nodiscard]] std::vector<arena::BotZone*> Bots() const {
        std::vector<arena::BotZone*> bots;
        for (GameObject* zone : Level().botsInLevel) bots.push_back(zone->GetComponent<arena::BotZone>());
        return bots;
    }
    [[nodiscard]] static std::vector<std::string> NamesOf(const arena::BotZone& zone) {
        std::vector<std::string> names;
        for (const units::Entity* unit : zone.allEntity) names.push_back(unit->entityName);
        return names;
    }

private:
    void BuildArena() {
        Scene& scene = world.GetScene();
        GameObject& circleObject = scene.CreateObject("CircleZoneForTest");
        GameObject& ring = scene.CreateObject("zone", &circleObject);
        ring.GetTransform().SetLocalScale({kBattleCircle, 25.0f, kBattleCircle});
        circle = &circleObject.AddComponent<arena::CircleZone>(&ring.GetTransform());
        GameObject& playerObject = scene.CreateObject("PlayerZoneForTest");
        playerObject.SetActive(false);
        playerObject.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
        player = &content::BuildZone<arena::PlayerZone>(playerObject);
        playerObject.SetActive(true);
        Game().playerZone = player;
        Game().circleZone = circle;
    }

    testing::TempFolder content_{"emberclash-levels"};
};

}  // namespace ember::arena::test
