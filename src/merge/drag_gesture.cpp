/*
 * Answers the questions a unit drag asks: may the gesture run, which ray belongs to the pointer or
 * to a target, and what does that ray meet. A caller builds a ray with one of the two ray
 * functions and passes it to CastBoardRay, which reads the cell number from the object it hits. No
 * state is kept here between calls.
 */
#include "merge/drag_gesture.h"

#include <charconv>
#include <string>

#include "merge/merge_grid.h"
#include "merge/ui_hover_listener.h"
#include "platform/camera/camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision_system.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "ui/card_info_panel.h"
#include "ui/ui_controller.h"

namespace ember::merge {
namespace {

bool IsShown(const GameObject* panel) { return panel != nullptr && panel->ActiveInHierarchy(); }

}  // namespace

bool IsBoardGestureBlocked() {
    // The hover state is refreshed on each call, before any panel is looked at. Both controllers
    // are used without a null test, so they must exist by then.
    if (UIHoverListener::Instante->Refresh()) return true;
    const ui::UIController& controller = *ui::UIController::Instante;
    const GameObject* cardInfo = controller.cardInfoPanel != nullptr ? &controller.cardInfoPanel->Object() : nullptr;
    return IsShown(controller.settingsPanel) || IsShown(controller.gameModesPanel) ||
           IsShown(controller.collectionPanel) || IsShown(cardInfo);
}

std::optional<std::int32_t> CellNumberOf(const GameObject& object) {
    if (!object.CompareTag("MergeGrid")) return std::nullopt;
    const std::string& name = object.Name();
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    // The whole name has to be the number: "12" gives 12, while "12 (1)" stops at the space and
    // gives nothing.
    if (error != std::errc() || end != name.data() + name.size() || !IsCellNumber(number)) return std::nullopt;
    return number;
}

std::optional<BoardRayHit> CastBoardRay(Runtime& runtime, const math::Ray& ray) {
    const auto hit = runtime.GetServices().collision.RayCast(ray);
    if (!hit) return std::nullopt;
    // Only the first collider counts. Something standing in front of a cell gives a hit with a
    // point but no cell.
    return BoardRayHit{hit->point, CellNumberOf(hit->collider->Object())};
}

std::optional<math::Ray> PointerRay(Runtime& runtime, glm::vec2 screenPoint) {
    const camera::Camera* camera = camera::Camera::Main(runtime);
    if (camera == nullptr) return std::nullopt;
    return camera->ScreenPointToRay(screenPoint);
}

std::optional<math::Ray> CameraRayTowards(Runtime& runtime, glm::vec3 target) {
    const camera::Camera* camera = camera::Camera::Main(runtime);
    if (camera == nullptr) return std::nullopt;
    const glm::vec3 origin = camera->GetTransform().Position();
    const glm::vec3 toward = target - origin;
    // Normalizing a zero vector would divide by its zero length, so this case must leave first.
    if (glm::dot(toward, toward) <= 0.0f) return std::nullopt;  // the camera stands in the unit
    return math::Ray{origin, glm::normalize(toward)};
}

}  // namespace ember::merge
