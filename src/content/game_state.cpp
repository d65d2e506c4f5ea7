#include "content/game_state.h"

#include <string>

#include "content/ad_state.h"
#include "merge/merge_grid.h"
#include "units/entity.h"

namespace ember::content {
namespace {

// The board, cell 1 first: each unit's name and the name of its AnimationState, null for an
// empty cell; and the two gesture flags.
void DescribeBoard(nlohmann::json& state) {
    const merge::MergeGrid* grid = merge::MergeGrid::Instante;
    if (grid == nullptr) return;  // not the game scene
    nlohmann::json board = nlohmann::json::array();
    nlohmann::json animation = nlohmann::json::array();
    for (const units::Entity* unit : grid->allEntity) {
        if (unit == nullptr) {
            board.push_back(nullptr);
            animation.push_back(nullptr);
        } else {
            board.push_back(unit->entityName);
            animation.push_back(std::string(merge::AnimationStateName(unit->animationState)));
        }
    }
    state["board"] = std::move(board);
    state["boardAnimation"] = std::move(animation);
    state["isDrag"] = grid->isDrag;
    state["isMerging"] = grid->isMerging;
}

}  // namespace

nlohmann::json DescribeGame(Runtime& runtime) {
    const Clock& clock = runtime.GetClock();
    nlohmann::json state = {{"frame", clock.FrameCount()},
                            {"time", clock.Time()},
                            {"timeScale", clock.TimeScale()},
                            {"scene", runtime.ActiveScene().Name()}};
    DescribeBoard(state);
    DescribeAds(runtime, state);
    return state;
}

}  // namespace ember::content
