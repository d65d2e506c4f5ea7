#include "content/game_state.h"

#include <cmath>
#include <string>

#include "merge/merge_grid.h"
#include "platform/math/rotation.h"
#include "platform/runtime/game_object.h"
#include "units/entity.h"

namespace ember::content {
namespace {

// Poses are rounded so that a script can compare them with `==`: a tenth of a millimetre and a
// hundredth of a degree are far below anything a player sees.
constexpr double kPositionStep = 1e-4;  // m
constexpr double kYawStep = 0.01;       // degrees

double RoundTo(double value, double step) { return std::round(value / step) / (1.0 / step); }

// Where a unit stands (world metres) and its turn about the vertical axis, in (-180, 180].
nlohmann::json PoseOf(const units::Entity& unit) {
    const Transform& transform = unit.GetTransform();
    const glm::vec3 position = transform.Position();
    double yaw = RoundTo(math::ToEulerDegrees(transform.Rotation()).y, kYawStep);
    if (yaw <= -180.0) yaw += 360.0;
    return {{"position", {RoundTo(position.x, kPositionStep), RoundTo(position.y, kPositionStep),
                          RoundTo(position.z, kPositionStep)}},
            {"yaw", yaw}};
}

// The board, cell 1 first: each unit's name and the name of its AnimationState, null for an
// empty cell; each unit's pose; and the two gesture flags.
void DescribeBoard(nlohmann::json& state) {
    const merge::MergeGrid* grid = merge::MergeGrid::Instante;
    if (grid == nullptr) return;  // not the game scene
    nlohmann::json board = nlohmann::json::array();
    nlohmann::json animation = nlohmann::json::array();
    nlohmann::json pose = nlohmann::json::array();
    for (const units::Entity* unit : grid->allEntity) {
        if (unit == nullptr) {
            board.push_back(nullptr);
            animation.push_back(nullptr);
            pose.push_back(nullptr);
        } else {
            board.push_back(unit->entityName);
            animation.push_back(std::string(merge::AnimationStateName(unit->animationState)));
            pose.push_back(PoseOf(*unit));
        }
    }
    state["board"] = std::move(board);
    state["boardAnimation"] = std::move(animation);
    state["boardPose"] = std::move(pose);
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
    return state;
}

}  // namespace ember::content
