#include "app/state/game_state.h"

#include <cmath>
#include <string>

#include "app/state/ad_state.h"
#include "app/state/collection_state.h"
#include "app/state/lobby_state.h"
#include "app/state/settings_state.h"
#include "app/state/tutorial_state.h"
#include "arena/bot_zone.h"
#include "arena/circle_zone.h"
#include "arena/player_zone.h"
#include "arena/game_controller.h"
#include "arena/level_controller.h"
#include "merge/merge_grid.h"
#include "platform/analytics/analytics_reporter.h"
#include "platform/math/rotation.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/shown.h"
#include "platform/ui/ui_elements.h"
#include "ui/open_chest_panel.h"
#include "ui/progress_notice_view.h"
#include "ui/resurrect_panel.h"
#include "ui/ui_controller.h"
#include "units/entity.h"

namespace ember::app {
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
            animation.push_back(std::string(core::AnimationStateName(unit->animationState)));
            pose.push_back(PoseOf(*unit));
        }
    }
    state["board"] = std::move(board);
    state["boardAnimation"] = std::move(animation);
    state["boardPose"] = std::move(pose);
    state["isDrag"] = grid->isDrag;
    state["isMerging"] = grid->isMerging;
}

nlohmann::json Point(glm::vec3 at) { return nlohmann::json::array({at.x, at.y, at.z}); }

// "win" or "lose" while the result panel shows that outcome, else null.
nlohmann::json ShownResult() {
    const ui::UIController* screens = ui::UIController::Instante;
    if (screens == nullptr || !IsShownInHierarchy(screens->result.resultScreenPanel)) return nullptr;
    if (IsShownInHierarchy(screens->result.resultWinTitle)) return "win";
    if (IsShownInHierarchy(screens->result.resultLoseTitle)) return "lose";
    return nullptr;
}

// The result screen: whether it shows, the wheel's pointer and what it pays, the coins in flight.
void DescribeResultScreen(nlohmann::json& state) {
    const ui::UIController* screens = ui::UIController::Instante;
    if (screens == nullptr) return;
    state["resultScreen"] = IsShownInHierarchy(screens->result.resultScreenPanel);
    state["wheel"] = {{"angle", RoundTo(screens->result.wheelAngle, kYawStep)},
                      {"multiplier", screens->GetWheelMultiplier()},
                      {"wheelIsSpining", screens->result.wheelIsSpining},
                      {"wheelWinMoney", screens->result.wheelWinMoney},
                      {"noThanks", IsShownInHierarchy(screens->result.wheelNoThanksBtn)},
                      {"claim", screens->result.wheelClaimBtn != nullptr && IsShownInHierarchy(&screens->result.wheelClaimBtn->Object())},
                      {"noAdInfo", IsShownInHierarchy(screens->noAdInfo)},
                      {"amount", screens->result.wheelWinMoneyText != nullptr ? screens->result.wheelWinMoneyText->text : ""}};
    state["coinsInScreen"] = screens->coinShower.allCoinsInScreen.size();
}

// The money, the battle's phase and flags, the circle and the player's zone with its units.
void DescribeBattle(nlohmann::json& state) {
    const arena::GameController* game = arena::GameController::Instante;
    if (game == nullptr || game->playerZone == nullptr || game->circleZone == nullptr) return;
    state["phase"] = arena::GamePhaseName(game->Phase());
    state["money"] = game->wallet.Balance();
    state["moneyVisible"] = game->wallet.ShownBalance();
    state["collectMoneyCount"] = game->wallet.Earned();
    state["gameResult"] = game->IsArenaFrozen();
    state["isFighting"] = game->IsFighting();
    state["isResurrected"] = game->isResurrected;
    const Transform& wall = *game->circleZone->zone;
    state["circle"] = {{"active", wall.Object().ActiveSelf()}, {"position", Point(wall.Position())}, {"size", game->circleZone->Size()}};
    const arena::PlayerZone& zone = *game->playerZone;
    nlohmann::json units = nlohmann::json::array();
    for (const units::Entity* unit : zone.allEntity) {
        if (unit != nullptr) units.push_back({{"name", unit->entityName}, {"health", unit->currentHealth}, {"isDeath", unit->isDeath},
                                            {"position", Point(unit->tr->Position())}});
    }
    state["player"] = {{"position", Point(zone.tr->Position())}, {"size", zone.tr->LocalScale().x},
                       {"isFighting", zone.isFighting}, {"units", std::move(units)}};
    state["result"] = ShownResult();
    DescribeResultScreen(state);
}

// The level position and the bot zones of the running battle, in placement order: whether each is
// still in play, where it stands, its size and its units with their health.
void DescribeLevel(nlohmann::json& state) {
    const arena::LevelController* level = arena::LevelController::Instante;
    if (level == nullptr) return;
    state["level"] = level->currentLevel;
    state["levelLoop"] = level->levelLoop;
    state["globalCurrentLevel"] = level->globalCurrentLevel;
    nlohmann::json bots = nlohmann::json::array();
    for (const GameObject* zoneObject : level->botsInLevel) {
        const auto* zone = zoneObject->GetComponent<arena::BotZone>();
        const glm::vec3 at = zoneObject->GetTransform().Position();
        nlohmann::json units = nlohmann::json::array();
        if (zone != nullptr) {
            for (const units::Entity* unit : zone->allEntity) {
                if (unit != nullptr) units.push_back({{"name", unit->entityName}, {"health", unit->currentHealth}});
            }
        }
        bots.push_back({{"active", zoneObject->ActiveInHierarchy()},
                        {"position", {at.x, at.y, at.z}},
                        {"size", zoneObject->GetTransform().LocalScale().x},
                        {"units", std::move(units)}});
    }
    state["bots"] = std::move(bots);
}

// The chest panel with the plain amount on offer, and the resurrect offer with its countdown:
// the seconds left and the number shown.
void DescribeRescuePanels(nlohmann::json& state) {
    const ui::UIController* screens = ui::UIController::Instante;
    if (screens == nullptr) return;
    if (const ui::OpenChestPanel* chest = screens->chest.openChestPanel) {
        state["chestPanel"] = {{"visible", chest->Object().ActiveInHierarchy()}, {"moneyCount", chest->moneyCount}};
    }
    if (const ui::ResurrectPanel* offer = screens->resurrect.resurrectPanel) {
        state["resurrect"] = {{"visible", offer->Object().ActiveInHierarchy()}, {"time", offer->time},
                              {"timeText", offer->timeText != nullptr ? offer->timeText->text : ""},
                              {"isRessurect", offer->isRessurect}};
    }
}

// The analytics events sent so far, oldest first, each with its parameters in their order.
void DescribeAnalytics(Runtime& runtime, nlohmann::json& state) {
    const analytics::AnalyticsReporter* reporter = runtime.GetServices().analytics;
    if (reporter == nullptr) return;
    nlohmann::json events = nlohmann::json::array();
    for (const analytics::RecordedEvent& event : reporter->SentEvents()) {
        nlohmann::json parameters = nlohmann::json::array();
        for (const analytics::EventParameter& parameter : event.parameters) {
            std::visit([&](const auto& value) { parameters.push_back({parameter.key, value}); }, parameter.value);
        }
        events.push_back({{"name", event.name}, {"parameters", std::move(parameters)}});
    }
    state["analytics"] = std::move(events);
}

// The start-up notice about the player's progress while it shows, else null.
void DescribeProgressNotice(Runtime& runtime, nlohmann::json& state) {
    const GameObject* holder = runtime.ActiveScene().FindAny("progressNotice");
    const auto* view = holder != nullptr ? holder->GetComponent<ui::ProgressNoticeView>() : nullptr;
    const std::string shown = view != nullptr ? view->ShownText() : std::string();
    state["progressNotice"] = shown.empty() ? nlohmann::json() : nlohmann::json(shown);
}

}  // namespace

nlohmann::json DescribeGame(Runtime& runtime) {
    const Clock& clock = runtime.GetClock();
    nlohmann::json state = {{"frame", clock.FrameCount()},
                            {"time", clock.Time()},
                            {"timeScale", clock.TimeScale()},
                            {"scene", runtime.ActiveScene().Name()}};
    DescribeBoard(state);
    DescribeBattle(state);
    DescribeLevel(state);
    DescribeRescuePanels(state);
    DescribeAnalytics(runtime, state);
    DescribeAds(runtime, state);
    DescribeScreens(state);
    DescribeTutorial(state);
    DescribeSettings(runtime, state);
    DescribeCollection(state);
    DescribeProgressNotice(runtime, state);
    return state;
}

}  // namespace ember::app
