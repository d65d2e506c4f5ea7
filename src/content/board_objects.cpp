#include "content/board_objects.h"

#include <string>

#include "merge/merge_grid.h"
#include "platform/camera/camera.h"
#include "platform/math/rotation.h"
#include "platform/physics/collider.h"
#include "platform/runtime/game_object.h"
#include "platform/visual/mesh_renderer.h"

namespace ember::content {
namespace {

constexpr glm::vec3 kCellHalfSize{1.0f, 0.05f, 1.0f};   // m: a flat tile, thin so units stand on it
constexpr glm::vec3 kCameraPosition{0.0f, 15.0f, -12.5f};  // m: over the board, looking down at it
constexpr glm::vec3 kGroundHalfSize{30.0f, 0.05f, 30.0f};  // m: what a drag ray meets off the board

void BuildCells(Scene& scene, GameObject& allGrid) {
    for (int number = 1; number <= merge::kCellCount; ++number) {
        GameObject& cell = scene.CreateObject(std::to_string(number), &allGrid);
        cell.SetTag("MergeGrid");
        cell.GetTransform().SetLocalPosition(CellPosition(number));
        cell.AddComponent<MeshRenderer>("BoardCell", Material{.color = {0.6f, 0.6f, 0.6f, 0.7f}});
        cell.AddComponent<physics::Collider>(physics::ColliderShape::Box(kCellHalfSize));
    }
}

void BuildCamera(Scene& scene) {
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.GetTransform().SetPosition(kCameraPosition);
    camera.GetTransform().SetRotation(math::LookRotation(glm::vec3(0.0f, -0.5f, 0.0f) - kCameraPosition));
    camera.AddComponent<camera::Camera>();
}

}  // namespace

glm::vec3 CellPosition(int number) {
    const int index = number - 1;
    const float column = static_cast<float>(index % 4) - 1.5f;
    const float row = 1.5f - static_cast<float>(index / 4);
    return {column * kCellSpacing, 0.0f, row * kCellSpacing};
}

void BuildBoard(Scene& scene, GameBuild& /*build*/) {
    GameObject& ground = scene.CreateObject("LobbyGround");
    ground.GetTransform().SetPosition({0.0f, -kGroundHalfSize.y - 0.01f, 0.0f});
    ground.AddComponent<physics::Collider>(physics::ColliderShape::Box(kGroundHalfSize));

    GameObject& board = scene.CreateObject("MergeGrid");
    GameObject& allGrid = scene.CreateObject("allGrid", &board);
    BuildCells(scene, allGrid);
    board.AddComponent<merge::MergeGrid>(&allGrid);
    BuildCamera(scene);
}

}  // namespace ember::content
