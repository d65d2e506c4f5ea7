#include "content/board_objects.h"

#include <string>

#include "merge/merge_grid.h"
#include "merge/merge_slot.h"
#include "merge/ui_hover_listener.h"
#include "platform/camera/camera.h"
#include "platform/math/rotation.h"
#include "platform/physics/collider.h"
#include "platform/runtime/game_object.h"
#include "platform/visual/mesh_renderer.h"
#include "platform/visual/particle_effect.h"
#include "ui/ui_controller.h"

namespace ember::content {
namespace {

constexpr glm::vec3 kCellHalfSize{1.0f, 0.05f, 1.0f};   // m: a flat tile, thin so units stand on it
constexpr glm::vec3 kCameraPosition{0.0f, 13.0f, -11.0f};  // m: the board fills most of a portrait screen
constexpr glm::vec3 kGroundHalfSize{30.0f, 0.05f, 30.0f};  // m: what a drag ray meets off the board
constexpr const char* kCellLook = "BoardCell";             // the cell models the renderer knows
constexpr const char* kDropTargetLook = "BoardCellDotted";

void BuildCells(Scene& scene, GameObject& allGrid) {
    for (int number = 1; number <= merge::kCellCount; ++number) {
        GameObject& cell = scene.CreateObject(std::to_string(number), &allGrid);
        cell.SetTag("MergeGrid");
        cell.GetTransform().SetLocalPosition(CellPosition(number));
        cell.AddComponent<MeshRenderer>(kCellLook, Material{.color = merge::kSlotGrey}).castsShadow = false;  // the tile is the ground
        cell.AddComponent<physics::Collider>(physics::ColliderShape::Box(kCellHalfSize));
        cell.AddComponent<merge::MergeSlot>(kCellLook, kDropTargetLook);
    }
}

void BuildCamera(Scene& scene) {
    GameObject& camera = scene.CreateObject(kMainCameraName);
    camera.GetTransform().SetPosition(kCameraPosition);
    camera.GetTransform().SetRotation(math::LookRotation(glm::vec3(0.0f, -0.5f, 0.0f) - kCameraPosition));
    camera.AddComponent<camera::Camera>();
}

// The screen controller the board calls; the HUD's builder gives it its panels.
void BuildUiController(Scene& scene) { scene.CreateObject("UIController").AddComponent<ui::UIController>(); }

}  // namespace

glm::vec3 CellPosition(int number) {
    const int index = number - 1;
    const float column = static_cast<float>(index % 4) - 1.5f;
    const float row = 1.5f - static_cast<float>(index / 4);
    return {column * kCellSpacing, 0.0f, row * kCellSpacing};
}

void BuildBoard(Scene& scene, GameBuild& /*build*/) {
    // Only the feel of the ground: what the player sees under the board is the current place's own
    // ground (level_objects.cpp). A second, hidden ground under it would cost the software
    // rasteriser a whole screen of pixels every frame for nothing.
    GameObject& ground = scene.CreateObject("LobbyGround");
    ground.GetTransform().SetPosition({0.0f, -kGroundHalfSize.y - 0.01f, 0.0f});
    ground.AddComponent<physics::Collider>(physics::ColliderShape::Box(kGroundHalfSize));

    BuildUiController(scene);
    scene.CreateObject("UIHoverListener").AddComponent<merge::UIHoverListener>();

    GameObject& board = scene.CreateObject("MergeGrid");
    GameObject& allGrid = scene.CreateObject("allGrid", &board);
    BuildCells(scene, allGrid);
    // After the 16 cells, so the board reads them as children 0..15; hidden with them in battle.
    scene.CreateObject("BoardBase", &allGrid).AddComponent<MeshRenderer>("BoardBase").castsShadow = false;
    board.AddComponent<merge::MergeGrid>(&allGrid);
    BuildCamera(scene);
}

}  // namespace ember::content
