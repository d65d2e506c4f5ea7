#pragma once
// Bot zones on a ground wide enough for the whole circle: the unit world with the controllers a
// bot zone reports to (level controller, screen controller), the closing circle at its battle
// start size, and the new game's army in a player zone at (5, 0, 0) that counts how often its
// fight ended as won.
#include <string_view>
#include <vector>

#include "arena/battle_circle.h"
#include "arena/bot_zone.h"
#include "arena/circle_zone.h"
#include "arena/player_zone.h"
#include "content/level_objects.h"
#include "arena/level_controller.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/game_object.h"
#include "support/unit_world.h"
#include "ui/ui_controller.h"

namespace ember::arena::test {

inline constexpr glm::vec3 kPlayerStart{5.0f, 0.0f, 0.0f};

class CountingPlayerZone : public PlayerZone {
public:
    using PlayerZone::PlayerZone;
    int wins = 0;
    void WinFight() override {
        EntityZone::WinFight();
        ++wins;
    }
};

inline nav::FlatGroundDesc WideGround() { return {.size = {160.0f, 160.0f}}; }

class BotWorld {
public:
    BotWorld() : w(WideGround()) {
        Scene& scene = w.world.GetScene();
        scene.CreateObject("UIController").AddComponent<ui::UIController>();
        level = &scene.CreateObject("LevelController")
                     .AddComponent<LevelController>(std::vector<core::LevelData>(1));
        GameObject& circleObject = scene.CreateObject("CircleZone");
        GameObject& ring = scene.CreateObject("zone", &circleObject);
        ring.GetTransform().SetLocalScale({kBattleCircle, 25.0f, kBattleCircle});
        circle = &circleObject.AddComponent<CircleZone>(&ring.GetTransform());
        player = &w.MakeZone<CountingPlayerZone>(kPlayerStart);
        player->Object().SetTag("Zone");
        player->SetEnt(w.SpawnRow({"DragonLVL1", "MonsterLVL1"}, kPlayerStart));
        w.game->playerZone = player;
        w.game->circleZone = circle;
        w.Settle();
    }

    testing::UnitWorld w;
    LevelController* level = nullptr;
    CircleZone* circle = nullptr;
    CountingPlayerZone* player = nullptr;

    /// A bot zone made as the pool makes one, standing at `position` with an army of `names`,
    /// listed among the level's bots.
    BotZone& AddBot(glm::vec3 position, const std::vector<std::string_view>& names = {"DragonLVL1"}) {
        ObjectTemplate bot = content::BotZoneTemplate();
        bot.active = false;
        GameObject& root = Instantiate(bot, w.world.GetScene(), nullptr);
        root.GetTransform().SetPosition(position);
        root.SetActive(true);
        auto& zone = *root.GetComponent<BotZone>();
        zone.SetEnt(w.SpawnRow(names, position));
        zone.SetEntityActive();
        level->botsInLevel.push_back(&root);
        return zone;
    }

    /// Runs one frame of exactly one physics step.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) w.world.GetRuntime().RunFrame(kPhysicsStep);
    }
    void SetCircle(float size) { circle->zone->SetLocalScale({size, 25.0f, size}); }
};

}  // namespace ember::arena::test
