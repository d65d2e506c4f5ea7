#include "app/scenario_runner.h"

#include <ostream>

#include "content/game_state.h"
#include "content/loading_scene.h"
#include "merge/merge_grid.h"
#include "merge/merge_slot.h"
#include "platform/log/log.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/headless_host.h"
#include "platform/camera/camera.h"
#include "platform/ui/ui_elements.h"
#include "units/entity.h"

namespace ember::app {
namespace {

constexpr double kBootTimeout = 60.0;  // s of frames; the loading screen needs about 4.5
constexpr int kDragMoveFrames = 12;    // frames a drag spends crossing from one cell to the other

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
    if (!ReachGameScene()) {
        log::Line("The game scene did not load");
        return host_.GetRuntime().QuitStatus().value_or(kScenarioUnusable);
    }
    for (const script::Command& command : script.commands) {
        if (const int status = Execute(command); status != 0) return status;
        if (auto quit = host_.GetRuntime().QuitStatus()) return *quit;
    }
    return 0;
}

bool ScenarioRunner::ReachGameScene() {
    Runtime& runtime = host_.GetRuntime();
    const double end = runtime.GetClock().UnscaledTime() + kBootTimeout;
    while (runtime.ActiveScene().Name() != content::kGameSceneName) {
        if (runtime.QuitStatus() || runtime.GetClock().UnscaledTime() > end) return false;
        host_.RunFrame(kHeadlessFrameTime);
    }
    return true;
}

void ScenarioRunner::Frames(int count) {
    for (int i = 0; i < count; ++i) host_.RunFrame(kHeadlessFrameTime);
}

void ScenarioRunner::Seconds(double seconds) {
    // Unscaled: a wait never hangs while the time scale is 0.
    Runtime& runtime = host_.GetRuntime();
    const double end = runtime.GetClock().UnscaledTime() + seconds - 1e-6;
    while (runtime.GetClock().UnscaledTime() < end) host_.RunFrame(kHeadlessFrameTime);
}

int ScenarioRunner::Execute(const script::Command& command) {
    using script::Kind;
    switch (command.kind) {
        case Kind::Wait: Seconds(command.As<script::Wait>().seconds); return 0;
        case Kind::Frames: Frames(command.As<script::Frames>().count); return 0;
        case Kind::Tap: return Tap(command);
        case Kind::Press:
        case Kind::Move:
        case Kind::Release: {
            const auto& at = command.As<script::Pointer>();
            const PointerPhase phase = command.kind == Kind::Press  ? PointerPhase::Press
                                       : command.kind == Kind::Move ? PointerPhase::Move
                                                                    : PointerPhase::Release;
            host_.Input().Push({phase, {at.x, at.y}});
            Frames(1);
            return 0;
        }
        case Kind::Joystick: {
            const auto& stick = command.As<script::Joystick>();
            host_.Input().SetHeldAxes({stick.horizontal, stick.vertical});
            Seconds(stick.seconds);
            host_.Input().SetHeldAxes({0.0f, 0.0f});
            return 0;
        }
        case Kind::Pref: WritePref(command.As<script::Pref>(), host_.Prefs()); return 0;
        case Kind::State: out_ << content::DescribeGame(host_.GetRuntime()).dump() << '\n' << std::flush; return 0;
        case Kind::Expect: return Expect(command);
        case Kind::Drag: return Drag(command);
        case Kind::Network: return Refuse(command, "network reachability is not built yet");
        case Kind::AdsFill: return Refuse(command, "the ad network is not built yet");
        case Kind::Screenshot: return Refuse(command, "screenshots need the window (run without --headless)");
    }
    return Refuse(command, "unknown command");
}

int ScenarioRunner::Tap(const script::Command& command) {
    const std::string& name = command.As<script::Tap>().objectName;
    GameObject* object = host_.GetRuntime().FindActive(name);
    auto* rect = object != nullptr ? object->GetComponent<ui::RectTransform>() : nullptr;
    if (rect == nullptr) {
        log::Line(script::AtLine(command, "no visible UI element has that name"));
        return kScenarioFailed;
    }
    const glm::vec2 centre = rect->Resolve().Centre();
    host_.Input().Push({PointerPhase::Press, centre});
    host_.Input().Push({PointerPhase::Release, centre});
    Frames(1);
    return 0;
}

// Presses the unit on cell A where the camera shows it, moves the pointer to the centre of cell
// B over several frames and lets go there. The drop's animation runs in the frames that follow.
int ScenarioRunner::Drag(const script::Command& command) {
    const auto& drag = command.As<script::Drag>();
    const merge::MergeGrid* grid = merge::MergeGrid::Instante;
    if (grid != nullptr && !grid->HasStarted()) Frames(1);  // the board is laid out when it starts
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
    Frames(1);
    for (int frame = 1; frame <= kDragMoveFrames; ++frame) {
        const float along = static_cast<float>(frame) / static_cast<float>(kDragMoveFrames);
        host_.Input().Push({PointerPhase::Move, from + (to - from) * along});
        Frames(1);
    }
    host_.Input().Push({PointerPhase::Release, to});
    Frames(1);
    return 0;
}

int ScenarioRunner::Expect(const script::Command& command) {
    const script::ExpectResult result =
        script::Evaluate(command.As<script::Expectation>(), content::DescribeGame(host_.GetRuntime()));
    if (result.isMet) return 0;
    log::Line(script::AtLine(command, result.detail));
    return kScenarioFailed;
}

int ScenarioRunner::Refuse(const script::Command& command, std::string_view why) {
    log::Line(script::AtLine(command, why));
    return kScenarioUnusable;
}

}  // namespace ember::app
