#pragma once
// The whole game scene in a test world, taken into a battle: the board's units, the player's
// zone, the circle, the camera rig and the HUD, on the scene's own navigation mesh and collision
// world. Each test places the bot zones it needs, from the pool, where it needs them.
#include <string_view>
#include <vector>

#include "arena/camera_controller.h"
#include "arena/circle_zone.h"
#include "arena/player_zone.h"
#include "arena/bot_zone.h"
#include "content/level_objects.h"
#include "arena/game_controller.h"
#include "arena/level_controller.h"
#include "core/object_pooling.h"
#include "merge/board_world.h"
#include "platform/camera/virtual_camera.h"
#include "platform/nav/nav_agent.h"
#include "ui/ui_controller.h"

namespace ember::arena::test {

using merge::test::SaveWith;

class BattleWorld : public merge::test::BoardWorld {
public:
    using BoardWorld::BoardWorld;

    [[nodiscard]] GameController& Game() const { return *GameController::Instante; }
    [[nodiscard]] PlayerZone& Player() const { return *Game().playerZone; }
    [[nodiscard]] CircleZone& Circle() const { return *Game().circleZone; }
    [[nodiscard]] ui::UIController& Screens() const { return *ui::UIController::Instante; }
    [[nodiscard]] CameraController& Cameras() const { return *CameraController::Instante; }

    /// The fight button, pressed as the player presses it; one frame runs. The level's own bot
    /// zones are taken away again, so each test meets only the bot zones it adds.
    void PressFight() {
        Screens().StartBattle();
        LevelController::Instante->RemoveAllBots();
        world.Frames(1);
    }

    /// A bot zone from the pool at `position` with units of those names on its anchors, listed
    /// as one of the level's bots, as the level loader fills one. It is not sent off wandering:
    /// it stands where it is put, and starts a fight by itself when the free player zone is
    /// within touching distance.
    BotZone& AddBot(glm::vec3 position, const std::vector<std::string_view>& names) {
        std::vector<units::Entity*> army;
        for (std::string_view name : names) {
            auto* unit = core::ObjectPooling::Instante->GetObject(name, true)->GetComponent<units::Entity>();
            unit->agent->Warp(position);
            army.push_back(unit);
        }
        world.Frames(1);  // the kinds take their types when they start
        GameObject& object = *core::ObjectPooling::Instante->GetObject(content::kBotZoneTemplateName, true);
        auto& zone = *object.GetComponent<BotZone>();
        zone.agent->SetEnabled(false);
        zone.tr->SetPosition(position);
        zone.agent->SetEnabled(true);
        zone.SetEnt(army);  // in the frame it woke, as the level loader fills a zone
        zone.SetEntityActive();
        LevelController::Instante->botsInLevel.push_back(&object);
        return zone;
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
