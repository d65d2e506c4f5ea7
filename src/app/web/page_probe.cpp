#include "app/web/page_probe.h"

#include <string>

#include <emscripten/emscripten.h>
#include <fmt/format.h>

#include "content/game_state.h"
#include "merge/merge_grid.h"
#include "merge/merge_slot.h"
#include "platform/camera/camera.h"
#include "platform/runtime/transform.h"
#include "units/entity.h"

namespace ember::app {
namespace {

Runtime* shownRuntime = nullptr;
std::string answer;  // the last answer: the page reads it before asking again

}  // namespace

void ShowToPage(Runtime& runtime) { shownRuntime = &runtime; }

}  // namespace ember::app

using ember::app::answer;
using ember::app::shownRuntime;

EMSCRIPTEN_KEEPALIVE const char* ember_page_state() {
    answer = shownRuntime != nullptr ? ember::content::DescribeGame(*shownRuntime).dump() : "{}";
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* ember_page_point(int cell) {
    answer.clear();
    const ember::merge::MergeGrid* grid = ember::merge::MergeGrid::Instante;
    const ember::camera::Camera* camera = shownRuntime != nullptr ? ember::camera::Camera::Main(*shownRuntime) : nullptr;
    if (grid == nullptr || camera == nullptr || !ember::merge::IsCellNumber(cell)) return answer.c_str();
    const ember::units::Entity* unit = grid->EntityAt(cell);
    const glm::vec3 world = unit != nullptr ? unit->tr->Position() : grid->SlotAt(cell)->tr->Position();
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    answer = fmt::format("{} {}", screen.x, static_cast<float>(shownRuntime->ScreenSize().y) - screen.y);
    return answer.c_str();
}
