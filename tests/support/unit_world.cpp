/*
 * Builds the scene that unit tests run in and hands out units and zone roots from it. The
 * constructor bakes the ground into the navigation mesh, loads the shipped unit templates into
 * `build`, creates the manager objects and wires them last. Spawn then takes units from the pool
 * made over those templates. A mesh or template error leaves through FailSetup, so a world that
 * finished construction has both.
 */
#include "support/unit_world.h"

#include <cmath>

#include <gtest/gtest.h>

#include "arena/camera_controller.h"
#include "content/game_wiring.h"
#include "content/unit_objects.h"
#include "core/save_load_manager.h"
#include "platform/nav/nav_agent.h"
#include "support/fixture_setup.h"
#include "ui/ui_controller.h"
#include "units/unit_events.h"

namespace ember::testing {

// Box centres stand 45 degrees apart on a circle of radius 18: k = 0 gives (18, 0) and k = 2 about
// (0, 18).
nav::FlatGroundDesc ArenaGround() {
    nav::FlatGroundDesc ground{.size = {60.0f, 60.0f}};
    constexpr float kTau = 6.2831853f;
    for (int k = 0; k < 8; ++k) {
        const float angle = static_cast<float>(k) * kTau / 8.0f;
        ground.obstacles.push_back({.center = {18.0f * std::cos(angle), 18.0f * std::sin(angle)}, .size = {3.0f, 3.0f}});
    }
    return ground;
}

UnitWorld::UnitWorld(const nav::FlatGroundDesc& ground) {
    world.Prefs().SetInt("vibration", 1);
    if (auto error = world.Navigation().Build(nav::MakeFlatGround(ground))) FailSetup("the navigation mesh: " + *error);

    auto loaded = content::LoadUnitTemplates(std::filesystem::path(EMBER_CONTENT_DIR) / content::kUnitTemplatesFileName);
    if (const auto* error = std::get_if<content::LoadError>(&loaded)) {
        FailSetup("the unit templates: " + error->file + " " + error->field + ": " + error->reason);
    }
    // std::get cannot throw here: FailSetup does not return, so the error alternative has already
    // left.
    build.units.emplace(std::move(std::get<content::UnitTemplates>(loaded)));
    content::AddUnitObjectTemplates(build);

    Scene& scene = world.GetScene();
    // The save file lives in the world's own temporary folder, so no test sees the save of
    // another.
    scene.CreateObject("SaveLoadManager").AddComponent<core::SaveLoadManager>(world.DataFolder() / "SaveData.dat");
    GameObject& pooled = scene.CreateObject("PooledObjects");
    pool = &scene.CreateObject("ObjectPooling").AddComponent<core::ObjectPooling>(build.pool, &pooled.GetTransform());
    game = &scene.CreateObject("GameController").AddComponent<arena::GameController>();
    scene.CreateObject("UIController").AddComponent<ui::UIController>();  // hands out no indicators here
    scene.CreateObject("CameraRig").AddComponent<arena::CameraController>();  // with no cameras to move
    scene.CreateObject("UnitEvents").AddComponent<units::UnitEvents>();
    // Wiring is handed only the scene, so it comes after every object above has been created.
    content::WireGameScene(scene);
}

units::Entity& UnitWorld::Spawn(std::string_view name, glm::vec3 position) {
    GameObject* object = pool->GetObject(name, true);
    EMBER_ASSERT(object != nullptr);
    auto* unit = object->GetComponent<units::Entity>();
    EMBER_ASSERT(unit != nullptr);
    unit->agent->Warp(position);
    return *unit;
}

// Three names from the origin stand at x = 0, 2 and 4; no names give an empty row.
std::vector<units::Entity*> UnitWorld::SpawnRow(const std::vector<std::string_view>& names, glm::vec3 start) {
    std::vector<units::Entity*> row;
    for (std::size_t i = 0; i < names.size(); ++i) {
        row.push_back(&Spawn(names[i], start + glm::vec3(2.0f * static_cast<float>(i), 0.0f, 0.0f)));
    }
    return row;
}

// The root is returned still inactive: MakeZone adds the components and then activates it, so they
// wake with the position already set.
GameObject& UnitWorld::NewZoneObject(glm::vec3 position) {
    GameObject& root = world.GetScene().CreateObject("Zone");
    root.SetActive(false);  // built whole before its components wake, as a template copy is
    root.GetTransform().SetPosition(position);
    return root;
}

}  // namespace ember::testing
