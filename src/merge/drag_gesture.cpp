#include "merge/drag_gesture.h"

#include <charconv>
#include <string>

#include "merge/merge_grid.h"
#include "merge/ui_hover_listener.h"
#include "platform/camera/camera.h"
#include "platform/haptics/haptics.h"
#include "platform/input/pointer_event.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision_system.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "units/entity.h"

namespace ember::merge {
namespace {

constexpr std::int32_t kGesturePulseMilliseconds = 75;
constexpr std::int32_t kGesturePulseAmplitude = 3;

}  // namespace

bool IsBoardGestureBlocked() {
    if (UIHoverListener::Instante->Refresh()) return true;
    const auto& isPanelOpen = UIHoverListener::Instante->isPanelOpen;
    return isPanelOpen && isPanelOpen();
}

void DragGesture::Press(units::Entity& unit) {
    if (IsBoardGestureBlocked()) return;
    MergeGrid& grid = *MergeGrid::Instante;
    grid.isDrag = true;
    unit.SetAgentEnabled(false);
    grid.DisableAllColliders();  // this unit's too: the router keeps sending it the gesture
    // With every unit's collider off, the ray towards this unit meets the cell it stands on.
    Runtime& runtime = unit.GetRuntime();
    const auto ray = CameraRayTowards(runtime, unit.tr->Position());
    const auto hit = ray ? CastBoardRay(runtime, *ray) : std::nullopt;
    if (!hit || !hit->cell || grid.EntityAt(*hit->cell) != &unit) {
        CancelPress(unit);
        return;
    }
    unit.startGridIndex = *hit->cell;
    unit.isHeldOnBoard = true;
    runtime.GetServices().haptics.Vibrate(kGesturePulseMilliseconds, kGesturePulseAmplitude);
}

void DragGesture::CancelPress(units::Entity& unit) {
    MergeGrid& grid = *MergeGrid::Instante;
    grid.isDrag = false;
    unit.SetAgentEnabled(true);
    if (!grid.isMerging) grid.EnableAllColliders();  // a running animation switches them on when it ends
}

void DragGesture::Drag(units::Entity& unit, const PointerEvent& event) {
    if (!unit.isHeldOnBoard || IsBoardGestureBlocked()) return;
    Runtime& runtime = unit.GetRuntime();
    const auto ray = PointerRay(runtime, event.position);
    const auto hit = ray ? CastBoardRay(runtime, *ray) : std::nullopt;
    // With nothing under the pointer the unit heads for the middle of the world at drag height.
    const glm::vec3 under = hit ? hit->point : glm::vec3(0.0f);
    unit.dragPos = glm::vec3{under.x, kDragHeight, under.z};
    const std::int32_t target = hit && hit->cell ? *hit->cell : unit.startGridIndex;
    MergeGrid::Instante->ChangeGridSlotState(unit.startGridIndex, target);
}

void DragGesture::Release(units::Entity& unit, const PointerEvent& event) {
    if (!unit.isHeldOnBoard) return;
    unit.isHeldOnBoard = false;
    // Over the interface or with a panel open the gesture still ends, with the unit going back to
    // its start cell: leaving it held would block the board, the buttons and the panels.
    const bool isBlocked = IsBoardGestureBlocked();
    MergeGrid& grid = *MergeGrid::Instante;
    grid.isDrag = false;  // the agent comes back on when the drop's glide lands
    std::int32_t target = unit.startGridIndex;
    if (!isBlocked) {
        const auto ray = PointerRay(unit.GetRuntime(), event.position);
        const auto hit = ray ? CastBoardRay(unit.GetRuntime(), *ray) : std::nullopt;
        if (hit && hit->cell) target = *hit->cell;
    }
    grid.ReplaceGrids(unit.startGridIndex, target);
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
