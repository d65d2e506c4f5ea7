#pragma once
// The board's drag gesture: the player presses a unit on its cell, drags it over the cells and
// lets it go over one. The units' pointer handlers hand their events here; the board highlights
// the target and animates the drop (MergeGrid::ChangeGridSlotState and ReplaceGrids).
#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "platform/math/ray.h"

namespace ember {
class GameObject;
class Runtime;
}  // namespace ember

namespace ember::units {
class Entity;
}  // namespace ember::units

namespace ember::merge {

inline constexpr float kDragHeight = 1.25f;  // m: a held unit glides at this height over the board

/// A press on `unit`: it is held when the gesture is not blocked and the unit stands on the cell
/// under it. A press that started no gesture leaves its drag and release without effect, so a
/// release can never drop a unit from a stale start cell.
void PressUnit(units::Entity& unit);
/// The held unit follows the pointer (screen pixels, origin bottom-left) over the board and the
/// cell under it is highlighted.
void DragUnit(units::Entity& unit, glm::vec2 screenPoint);
/// The held unit is dropped on the cell under the pointer, or back on its start cell.
void ReleaseUnit(units::Entity& unit, glm::vec2 screenPoint);

/// The blocking test: the pointer is over a UI element, or the settings, the game modes, the
/// collection or the card popup is open. Press and drag do nothing while it holds.
[[nodiscard]] bool IsBoardGestureBlocked();

/// The cell number of a board cell object: tagged "MergeGrid" and named "1" … "16". Nothing for
/// any other object, also for a cell object whose name is no cell number.
[[nodiscard]] std::optional<std::int32_t> CellNumberOf(const GameObject& object);

struct BoardRayHit {
    glm::vec3 point{0.0f};             // where the ray met the first collider
    std::optional<std::int32_t> cell;  // that collider's cell, when it is a board cell
};

/// The first collider along `ray` (unlimited length); nothing when the ray meets none or the
/// scene has no collision world.
[[nodiscard]] std::optional<BoardRayHit> CastBoardRay(Runtime& runtime, const math::Ray& ray);

/// The ray from the main camera through a screen point (pixels, origin bottom-left); nothing
/// without a main camera.
[[nodiscard]] std::optional<math::Ray> PointerRay(Runtime& runtime, glm::vec2 screenPoint);

/// The ray from the main camera's position towards `target`; nothing without a main camera.
[[nodiscard]] std::optional<math::Ray> CameraRayTowards(Runtime& runtime, glm::vec3 target);

}  // namespace ember::merge
