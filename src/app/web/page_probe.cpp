/*
 * Answers the page script's questions about the one runtime handed over through ShowToPage. The
 * exported functions write their reply into a shared string and return a pointer into it. Points
 * are found in the game's screen space and pass through AnswerCanvasPoint, which turns them into
 * canvas text. Until a runtime is set, the state is {} and the points are empty.
 */
#include "app/web/page_probe.h"

#include <string>

#include <emscripten/emscripten.h>
#include <fmt/format.h>

#include "app/state/game_state.h"
#include "merge/merge_grid.h"
#include "merge/merge_slot.h"
#include "platform/camera/camera.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/transform.h"
#include "platform/ui/ui_elements.h"
#include "units/entity.h"

namespace ember::app {
namespace {

Runtime* shownRuntime = nullptr;
std::string answer;  // the last answer: the page reads it before asking again

// The game measures the screen from its bottom left, the canvas from its top left.
const char* AnswerCanvasPoint(glm::vec2 screen) {
    // Only y is flipped: on a screen 720 high, y 200 becomes 520. Callers must have checked
    // shownRuntime, which is dereferenced here.
    answer = fmt::format("{} {}", screen.x, static_cast<float>(shownRuntime->ScreenSize().y) - screen.y);
    return answer.c_str();
}

}  // namespace

void ShowToPage(Runtime& runtime) { shownRuntime = &runtime; }

}  // namespace ember::app

using ember::app::answer;
using ember::app::shownRuntime;

EMSCRIPTEN_KEEPALIVE const char* ember_page_state() {
    answer = shownRuntime != nullptr ? ember::app::DescribeGame(*shownRuntime).dump() : "{}";
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* ember_page_point(int cell) {
    answer.clear();
    const ember::merge::MergeGrid* grid = ember::merge::MergeGrid::Instante;
    const ember::camera::Camera* camera = shownRuntime != nullptr ? ember::camera::Camera::Main(*shownRuntime) : nullptr;
    if (grid == nullptr || camera == nullptr || !ember::merge::IsCellNumber(cell)) return answer.c_str();
    const ember::units::Entity* unit = grid->EntityAt(cell);
    // A unit's own transform wins over its slot's, so the point follows a unit that is away from
    // the slot's centre.
    const glm::vec3 world = unit != nullptr ? unit->tr->Position() : grid->SlotAt(cell)->tr->Position();
    return ember::app::AnswerCanvasPoint(glm::vec2(camera->WorldToScreenPoint(world)));
}

EMSCRIPTEN_KEEPALIVE const char* ember_page_element_point(const char* name) {
    answer.clear();
    // A missing runtime, object or RectTransform ends in a null rect, so the one check below
    // covers all three.
    ember::GameObject* object = shownRuntime != nullptr ? shownRuntime->FindActive(name) : nullptr;
    auto* rect = object != nullptr ? object->GetComponent<ember::ui::RectTransform>() : nullptr;
    if (rect == nullptr) return answer.c_str();
    return ember::app::AnswerCanvasPoint(rect->Resolve().Centre());
}
