#include "app/scenario_runner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <ostream>

#include "ads/ads_controller_interstitial.h"
#include "ads/ads_controller_reward.h"
#include "arena/player_zone.h"
#include "app/state/game_state.h"
#include "content/loading_scene.h"
#include "arena/game_controller.h"
#include "arena/level_controller.h"
#include "merge/merge_grid.h"
#include "merge/merge_slot.h"
#include "platform/log/log.h"
#include "platform/runtime/game_object.h"
#include "platform/host/platform_host.h"
#include "platform/camera/camera.h"
#include "platform/ui/ui_elements.h"
#include "ui/buy_entity_button.h"
#include "ui/open_chest_panel.h"
#include "ui/resurrect_panel.h"
#include "ui/ui_controller.h"
#include "units/entity.h"

namespace ember::app {
namespace {

constexpr double kBootTimeout = 60.0;  // s of frames; the loading screen needs about 4.5
constexpr int kDragMoveFrames = 12;    // frames a drag spends crossing from one cell to the other
constexpr float kLeastSteerAxis = 0.05f;  // a steered stick keeps each axis at least this far off zero

// The board cell a tap names: the whole name a number from 1 to 16.
std::optional<std::int32_t> CellNumber(const std::string& name) {
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (error != std::errc() || end != name.data() + name.size() || !merge::IsCellNumber(number)) return std::nullopt;
    return number;
}

void WritePref(const script::Pref& pref, prefs::Preferences& preferences) {
    if (const auto* number = std::get_if<std::int32_t>(&pref.value)) {
        preferences.SetInt(pref.key, *number);
    } else {
        preferences.SetString(pref.key, std::get<std::string>(pref.value));
    }
}

}  // namespace

void ScenarioRunner::ApplySetupPrefs(const script::Script& script, prefs::Preferences& preferences) {
    for (const script::Command& command : script.setupPrefs) WritePref(command.As<script::Pref>(), preferences);
}

int ScenarioRunner::Run(const script::Script& script) {
    if (!ReachGameScene(host_.GetRuntime(), driver_)) {
        log::Line("The game scene did not load");
        return host_.GetRuntime().QuitStatus().value_or(kScenarioUnusable);
    }
    for (const script::Command& command : script.commands) {
        if (const int status = Execute(command); status != 0) return status;
        if (auto quit = host_.GetRuntime().QuitStatus()) return *quit;
    }
    return 0;
}

bool ReachGameScene(Runtime& runtime, ScenarioDriver& driver) {
    const double end = runtime.GetClock().UnscaledTime() + kBootTimeout;
    while (runtime.ActiveScene().Name() != content::kGameSceneName) {
        if (runtime.QuitStatus() || runtime.GetClock().UnscaledTime() > end) return false;
        if (!driver.StepFrame()) return false;
    }
    // The switch happens at the end of a frame; one more frame runs the scene's start steps, so
    // the script's first line sees the board laid out and the money taken from the save.
    return driver.StepFrame() && !runtime.QuitStatus();
}

bool ScenarioRunner::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        if (!driver_.StepFrame()) return false;
    }
    return true;
}

bool ScenarioRunner::Seconds(double seconds) {
    // Unscaled: a wait never hangs while the time scale is 0.
    Runtime& runtime = host_.GetRuntime();
    const double end = runtime.GetClock().UnscaledTime() + seconds - 1e-6;
    while (runtime.GetClock().UnscaledTime() < end) {
        if (runtime.QuitStatus()) return true;  // Run stops with the program's own status
        if (!driver_.StepFrame()) return false;
    }
    return true;
}

int ScenarioRunner::Execute(const script::Command& command) {
    using script::Kind;
    switch (command.kind) {
        case Kind::Wait: return Seconds(command.As<script::Wait>().seconds) ? 0 : Interrupted(command);
        case Kind::Frames: return Frames(command.As<script::Frames>().count) ? 0 : Interrupted(command);
        case Kind::Tap: return Tap(command);
        case Kind::Press:
        case Kind::Move:
        case Kind::Release: {
            const auto& at = command.As<script::Pointer>();
            const PointerPhase phase = command.kind == Kind::Press  ? PointerPhase::Press
                                       : command.kind == Kind::Move ? PointerPhase::Move
                                                                    : PointerPhase::Release;
            host_.Input().Push({phase, {at.x, at.y}});
            return Frames(1) ? 0 : Interrupted(command);
        }
        case Kind::Joystick: {
            const auto& stick = command.As<script::Joystick>();
            host_.Input().SetHeldAxes({stick.horizontal, stick.vertical});
            const bool isDone = Seconds(stick.seconds);
            host_.Input().SetHeldAxes({0.0f, 0.0f});
            return isDone ? 0 : Interrupted(command);
        }
        case Kind::Steer: return Steer(command);
        case Kind::Pref:
            if (host_.IsRecording()) return Refuse(command, "a preference written mid-run is no player input: a recording cannot hold it");
            WritePref(command.As<script::Pref>(), host_.Prefs());
            return 0;
        case Kind::State: out_ << DescribeGame(host_.GetRuntime()).dump() << '\n' << std::flush; return 0;
        case Kind::Expect: return Expect(command);
        case Kind::Drag: return Drag(command);
        case Kind::Network: host_.Network().ForceReachable(command.As<script::Switch>().isOn); return 0;
        case Kind::AdsFill: host_.Ads().SetFillEnabled(command.As<script::Switch>().isOn); return 0;
        case Kind::AdsShow:
            if (host_.IsRecording()) return Refuse(command, "an advertisement asked for by the script is no player input: a recording cannot hold it");
            return ShowAd(command);
        case Kind::Screenshot: return Screenshot(command);
        case Kind::Background: return Background(command);
        case Kind::Type: return Type(command);
        case Kind::Back:
            host_.Input().RequestBack();
            return Frames(1) ? 0 : Interrupted(command);
    }
    return Refuse(command, "unknown command");
}

// A UI element is pressed at its centre; a board cell's number ("1" … "16") with no UI element
// of that name presses the unit standing on the cell, where the camera shows it.
int ScenarioRunner::Tap(const script::Command& command) {
    const std::string& name = command.As<script::Tap>().objectName;
    GameObject* object = host_.GetRuntime().FindActive(name);
    auto* rect = object != nullptr ? object->GetComponent<ui::RectTransform>() : nullptr;
    std::optional<glm::vec2> point;
    if (rect != nullptr) {
        point = rect->Resolve().Centre();
    } else if (const auto cell = CellNumber(name)) {
        const merge::MergeGrid* grid = merge::MergeGrid::Instante;
        const camera::Camera* camera = camera::Camera::Main(host_.GetRuntime());
        const units::Entity* unit = grid != nullptr ? grid->EntityAt(*cell) : nullptr;
        if (unit == nullptr || camera == nullptr) {
            log::Line(script::AtLine(command, fmt::format("no unit stands on cell {}", *cell)));
            return kScenarioFailed;
        }
        point = glm::vec2(camera->WorldToScreenPoint(unit->tr->Position()));
    }
    if (!point) {
        log::Line(script::AtLine(command, "no visible UI element has that name"));
        return kScenarioFailed;
    }
    host_.Input().Push({PointerPhase::Press, *point});
    host_.Input().Push({PointerPhase::Release, *point});
    return Frames(1) ? 0 : Interrupted(command);
}

// Presses the unit on cell A where the camera shows it, moves the pointer to the centre of cell
// B over several frames and lets go there. The drop's animation runs in the frames that follow.
int ScenarioRunner::Drag(const script::Command& command) {
    const auto& drag = command.As<script::Drag>();
    const merge::MergeGrid* grid = merge::MergeGrid::Instante;
    if (grid != nullptr && !grid->HasStarted() && !Frames(1)) return Interrupted(command);  // laid out at its start
    const camera::Camera* camera = camera::Camera::Main(host_.GetRuntime());
    if (grid == nullptr || camera == nullptr) return Refuse(command, "the merge board is not in this scene");
    const units::Entity* unit = grid->EntityAt(drag.fromCell);
    if (unit == nullptr) {
        log::Line(script::AtLine(command, fmt::format("no unit stands on cell {}", drag.fromCell)));
        return kScenarioFailed;
    }
    const glm::vec2 from(camera->WorldToScreenPoint(unit->tr->Position()));
    const glm::vec2 to(camera->WorldToScreenPoint(grid->SlotAt(drag.toCell)->tr->Position()));
    host_.Input().Push({PointerPhase::Press, from});
    if (!Frames(1)) return Interrupted(command);
    for (int frame = 1; frame <= kDragMoveFrames; ++frame) {
        const float along = static_cast<float>(frame) / static_cast<float>(kDragMoveFrames);
        host_.Input().Push({PointerPhase::Move, from + (to - from) * along});
        if (!Frames(1)) return Interrupted(command);
    }
    host_.Input().Push({PointerPhase::Release, to});
    return Frames(1) ? 0 : Interrupted(command);
}

// Holds the stick towards the bot zone every frame, as a player chasing it would, until the
// time is up or the arena stops roaming (a fight starts, a result shows, the zone is gone). Both
// axes stay off zero, or the stick would not move the zone at all.
int ScenarioRunner::Steer(const script::Command& command) {
    const auto& steer = command.As<script::Steer>();
    const arena::GameController* game = arena::GameController::Instante;
    const arena::LevelController* levels = arena::LevelController::Instante;
    if (game == nullptr || game->playerZone == nullptr || levels == nullptr) {
        return Refuse(command, "the arena is not in this scene");
    }
    if (steer.bot >= static_cast<int>(levels->botsInLevel.size())) {
        log::Line(script::AtLine(command, fmt::format("the level has {} bot zones", levels->botsInLevel.size())));
        return kScenarioFailed;
    }
    const GameObject& bot = *levels->botsInLevel[static_cast<std::size_t>(steer.bot)];
    Runtime& runtime = host_.GetRuntime();
    const double end = runtime.GetClock().UnscaledTime() + steer.seconds - 1e-6;
    bool isDone = true;
    while (runtime.GetClock().UnscaledTime() < end && bot.ActiveInHierarchy() && !game->IsFighting() && !game->IsArenaFrozen()) {
        const glm::vec3 toBot = bot.GetTransform().Position() - game->playerZone->tr->Position();
        glm::vec2 axes = glm::length(glm::vec2(toBot.x, toBot.z)) > 0.0f ? glm::normalize(glm::vec2(toBot.x, toBot.z)) : glm::vec2(1.0f);
        for (int i = 0; i < 2; ++i) axes[i] = std::copysign(std::max(std::abs(axes[i]), kLeastSteerAxis), axes[i]);
        host_.Input().SetHeldAxes(axes);
        if (!driver_.StepFrame()) {
            isDone = false;
            break;
        }
    }
    host_.Input().SetHeldAxes({0.0f, 0.0f});
    return isDone ? 0 : Interrupted(command);
}

namespace {

// What the screen of a reward type gives with its request; nothing without that screen.
ads::RewardCompletion CompletionOf(ads::AdRewardType type) {
    ui::UIController* screens = ui::UIController::Instante;
    if (screens == nullptr) return {};
    switch (type) {
        case ads::AdRewardType::MoneyWheel: return screens->WheelAdCompletion();
        case ads::AdRewardType::BuyDragon: return ui::FreeUnitsAdCompletion(core::EntityType::Dragon);
        case ads::AdRewardType::BuyMonster: return ui::FreeUnitsAdCompletion(core::EntityType::Monster);
        case ads::AdRewardType::OpenChest:
            return screens->chest.openChestPanel != nullptr ? screens->chest.openChestPanel->AdCompletion() : ads::RewardCompletion{};
        case ads::AdRewardType::Resurrect:
            return screens->resurrect.resurrectPanel != nullptr ? screens->resurrect.resurrectPanel->AdCompletion() : ads::RewardCompletion{};
    }
    return {};
}

}  // namespace

// Requests an advertisement as the screen of the placement would: a rewarded one for a reward
// placement, an interstitial (behind its time gate) for "Win_Level" and "Lose_Level".
int ScenarioRunner::ShowAd(const script::Command& command) {
    const std::string& placement = command.As<script::AdShow>().placement;
    auto* reward = ads::AdsControllerReward::Instante;
    auto* interstitial = ads::AdsControllerInterstitial::Instante;
    if (reward == nullptr || interstitial == nullptr) return Refuse(command, "the ad controllers are not in this scene");
    if (const auto type = ads::RewardTypeOfPlacement(placement)) {
        reward->ShowAdReward(placement, *type, CompletionOf(*type));
    } else if (placement == "Win_Level" || placement == "Lose_Level") {
        interstitial->ShowAdInterstitials(placement);
    } else {
        return Refuse(command, "not an advertisement placement");
    }
    return Frames(1) ? 0 : Interrupted(command);
}

// The app goes to the background and comes back as a phone's would: minimised and restored,
// through the same pause the window's events drive.
int ScenarioRunner::Background(const script::Command& command) {
    BackgroundPause& background = host_.Background();
    command.As<script::Switch>().isOn ? background.Minimised() : background.Restored();
    return Frames(1) ? 0 : Interrupted(command);
}

// Focuses the field as a tap would and replaces its text, as a player clearing it and typing.
int ScenarioRunner::Type(const script::Command& command) {
    const auto& type = command.As<script::Type>();
    GameObject* object = host_.GetRuntime().FindActive(type.fieldName);
    auto* field = object != nullptr ? object->GetComponent<ui::InputField>() : nullptr;
    auto* rect = object != nullptr ? object->GetComponent<ui::RectTransform>() : nullptr;
    if (field == nullptr || rect == nullptr || !field->IsActiveAndEnabled()) {
        log::Line(script::AtLine(command, "no visible input field has that name"));
        return kScenarioFailed;
    }
    // Through the input queue, as the window's keyboard would: a recording holds it like any typing.
    const glm::vec2 centre = rect->Resolve().Centre();
    InputQueue& input = host_.Input();
    input.Push({PointerPhase::Press, centre});
    input.Push({PointerPhase::Release, centre});
    for (std::size_t i = 0; i < field->text.size(); ++i) input.PushText({TextPhase::DeleteBack, {}});
    if (!type.text.empty()) input.PushText({TextPhase::Typed, type.text});
    return Frames(1) ? 0 : Interrupted(command);
}

int ScenarioRunner::Expect(const script::Command& command) {
    const script::ExpectResult result =
        script::Evaluate(command.As<script::Expectation>(), DescribeGame(host_.GetRuntime()));
    if (result.isMet) return 0;
    log::Line(script::AtLine(command, result.detail));
    return kScenarioFailed;
}

// The driver's error names the file already: the line number is all it lacks.
int ScenarioRunner::Screenshot(const script::Command& command) {
    const std::string error = driver_.Screenshot(command.As<script::Screenshot>().file);
    if (error.empty()) return 0;
    log::Linef("line {}: {}", command.line, script::Printable(error));
    return kScenarioUnusable;
}

int ScenarioRunner::Interrupted(const script::Command& command) {
    log::Line(script::AtLine(command, "the window was closed before the script ended"));
    return kScenarioFailed;
}

bool HeadlessDriver::StepFrame() {
    host_.RunFrame(kHeadlessFrameTime);
    return true;
}

std::string HeadlessDriver::Screenshot(const std::filesystem::path& file) {
    return fmt::format("screenshot {}: screenshots need the window (run without --headless)", file.string());
}

int ScenarioRunner::Refuse(const script::Command& command, std::string_view why) {
    log::Line(script::AtLine(command, why));
    return kScenarioUnusable;
}

}  // namespace ember::app
