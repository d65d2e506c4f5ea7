#pragma once
// The whole game scene in a test world, taken into a battle: the board's units, the player's
// zone, the circle, the camera rig and the HUD, on the scene's own navigation mesh and collision
// world. Bot-side zones are test zones built as the zone templates build them, filled from the
// pool and listed with the level's bots, so the arena counts them.
#include <string_view>
#include <vector>

#include "arena/camera_controller.h"
#include "arena/circle_zone.h"
#include "arena/player_zone.h"
#include "arena/test_zone.h"
#include "content/zone_objects.h"
#include "core/game_controller.h"
#include "core/level_controller.h"
#include "core/object_pooling.h"
#include "merge/board_world.h"
#include "platform/camera/virtual_camera.h"
#include "platform/nav/nav_agent.h"
#include "ui/ui_controller.h"

namespace ember::arena::test {

using merge::test::SaveWith;

/// A bot zone's side of a fight's end and no more: beaten, it empties and leaves the arena;
/// winning, its units stand idle.
class BotSideZone : public TestZone {
public:
    using TestZone::TestZone;
    void LoseFight() override {
        TestZone::LoseFight();
        ClearEntity(true);
        enemyTargetZone = nullptr;
        Object().SetActive(false);
    }
    void WinFight() override {
        TestZone::WinFight();
        enemyTargetZone = nullptr;
        StopUnits();
    }
};

class BattleWorld : public merge::test::BoardWorld {
public:
    using BoardWorld::BoardWorld;

    [[nodiscard]] core::GameController& Game() const { return *core::GameController::Instante; }
    [[nodiscard]] PlayerZone& Player() const { return *Game().playerZone; }
    [[nodiscard]] CircleZone& Circle() const { return *Game().circleZone; }
    [[nodiscard]] ui::UIController& Screens() const { return *ui::UIController::Instante; }
    [[nodiscard]] CameraController& Cameras() const { return *CameraController::Instante; }

    /// The fight button, pressed as the player presses it; one frame runs.
    void PressFight() {
        Screens().StartBattle();
        world.Frames(1);
    }

    /// A bot-side zone at `position` with units of those names, standing on its anchors; listed
    /// as one of the level's bots. The units pay as enemies do.
    BotSideZone& AddBot(glm::vec3 position, const std::vector<std::string_view>& names) {
        std::vector<units::Entity*> army;
        for (std::string_view name : names) {
            auto* unit = core::ObjectPooling::Instante->GetObject(name, true)->GetComponent<units::Entity>();
            unit->agent->Warp(position);
            unit->isEnemyEntity = true;
            army.push_back(unit);
        }
        world.Frames(1);  // the kinds take their types when they start
        GameObject& root = world.GetScene().CreateObject("Bot");
        root.SetActive(false);
        root.SetTag("Bot");
        root.GetTransform().SetPosition(position);
        BotSideZone& zone = content::BuildZone<BotSideZone>(root);
        root.SetActive(true);
        zone.SetEnt(army);  // in the frame it woke, as the level loader fills a zone
        zone.TeleportEntityToAnchors();
        core::LevelController::Instante->botsInLevel.push_back(&root);
        return zone;
    }

    /// What a bot zone does when it touches the free player zone: both sides' fights, hosted by it.
    void StartFight(EntityZone& bot) {
        Game().isFighting = true;
        Game().SetBattleView(bot.tr->Position());
        bot.StartRoutine(bot.StartFight(Player()));
        bot.StartRoutine(Player().StartFight(bot));
    }

    /// Runs frames until `done` holds, for at most `seconds`; whether it came to hold.
    template <typename Done>
    bool RunUntil(Done done, double seconds = 30.0) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            if (done()) return true;
            world.Frames(1);
        }
        return done();
    }

    /// The live framing's camera (the one of priority 10), or null.
    [[nodiscard]] camera::VirtualCamera* LiveCamera() const {
        for (CameraTarget target : {CameraTarget::MergeGrid, CameraTarget::PlayerZone, CameraTarget::Battle,
                                    CameraTarget::EntityMiddle}) {
            camera::VirtualCamera* camera = Cameras().CameraOf(target);
            if (camera->priority == kLiveCameraPriority) return camera;
        }
        return nullptr;
    }
    [[nodiscard]] bool IsLive(CameraTarget target) const { return LiveCamera() == Cameras().CameraOf(target); }
};

}  // namespace ember::arena::test
