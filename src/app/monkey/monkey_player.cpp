/*
 * Plays the game with random but repeatable input. Act() feeds one planned frame per call and,
 * when the queue is empty, lets Plan() draw the next gesture by weight and queue its frames.
 * Feed() then turns a frame into pointer samples, held stick axes or a background change. Gestures
 * that hold something, such as the stick or the app being away, queue a last frame that lets go,
 * so the next gesture starts from a neutral state. The text in gesture_ describes the gesture
 * planned last.
 */
#include "app/monkey/monkey_player.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "arena/player_zone.h"
#include "arena/game_controller.h"
#include "arena/level_controller.h"
#include "merge/merge_grid.h"
#include "merge/merge_slot.h"
#include "platform/camera/camera.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_hit_test.h"
#include "units/entity.h"

namespace ember::app {
namespace {

// How often each gesture is drawn, in parts of their sum: mostly what a player does in the
// lobby (taps and drags), enough stick for the arena, and now and then the app put away.
constexpr int kTapControlWeight = 40;
constexpr int kDragWeight = 30;
constexpr int kJoystickWeight = 10;
constexpr int kChaseWeight = 10;
constexpr int kIdleWeight = 12;
constexpr int kTapAnywhereWeight = 5;
constexpr int kBackgroundWeight = 3;

constexpr int kMaxDragMoveFrames = 20;    // a flick to a slow, careful drag
constexpr int kMaxJoystickFrames = 180;   // 3 s of steering
constexpr int kMaxIdleFrames = 120;       // 2 s of watching
constexpr int kMaxBackgroundFrames = 90;  // 1.5 s away
constexpr int kMaxChaseFrames = 600;      // 10 s: long enough to reach a zone across the arena
constexpr float kLeastStickAxis = 0.05f;  // the stick moves the zone only while both axes are off zero

}  // namespace

std::uint64_t MonkeyStreamSeed(std::uint64_t runSeed) {
    return MixSeed(runSeed + 0xD1B54A32D192ED03ull);  // an offset of its own: a stream apart from the ads'
}

// Keeps a control only if a hit test at its centre finds that same control, so one covered there
// by another is left out. Inactive, disabled and non-interactable controls are dropped before the
// test.
std::vector<glm::vec2> VisibleControlCentres(Runtime& runtime) {
    std::vector<glm::vec2> centres;
    runtime.ActiveScene().ForEachObject([&](GameObject& object) {
        if (!object.ActiveInHierarchy()) return;
        auto* control = object.GetComponent<ui::Selectable>();
        auto* rect = object.GetComponent<ui::RectTransform>();
        if (control == nullptr || rect == nullptr || !control->interactable || !control->Enabled()) return;
        const glm::vec2 centre = rect->Resolve().Centre();
        if (ui::SelectableAt(runtime, centre) == control) centres.push_back(centre);
    });
    return centres;
}

MonkeyPlayer::MonkeyPlayer(Runtime& runtime, InputQueue& input, BackgroundPause& background, std::uint64_t runSeed)
    : runtime_(runtime), input_(input), background_(background), random_(MonkeyStreamSeed(runSeed)) {
    background_.FocusGained();  // as a window does once it is shown: from then on a focus loss pauses
}

// Taking the front is valid because every plan queues at least one frame, including the fallbacks
// for a missing board or an empty level. A new plan must keep to this.
void MonkeyPlayer::Act() {
    if (planned_.empty()) Plan();
    const FrameInput frame = std::move(planned_.front());
    planned_.pop_front();
    Feed(frame);
}

void MonkeyPlayer::Feed(const FrameInput& frame) {
    // The samples go in by order, so a tap's press comes before its release although both belong
    // to one frame.
    for (const PointerInput& sample : frame.pointer) input_.Push(sample);
    if (frame.axes) input_.SetHeldAxes(*frame.axes);
    // A chased zone that is gone or inactive gives no axes; the stick is then centred for that
    // frame instead of keeping its last direction.
    if (frame.chasedBot != kNoBot) input_.SetHeldAxes(AxesTowards(frame.chasedBot).value_or(glm::vec2(0.0f)));
    using Away = FrameInput::Away;
    // The return must be of the same kind as the leave, minimise with restore and focus lost with
    // focus gained, which is why both frames carry isMinimise.
    if (frame.away == Away::Leave) frame.isMinimise ? background_.Minimised() : background_.FocusLost();
    if (frame.away == Away::Return) frame.isMinimise ? background_.Restored() : background_.FocusGained();
}

void MonkeyPlayer::Plan() {
    // The weights add up to 110 and the draw runs from 0 to 109. Each test takes off one weight,
    // and the first to go below zero wins: 75 becomes 35, then 5, then -5, which picks the
    // joystick. The background gets what is left, 107 to 109.
    constexpr int kTotal =
        kTapControlWeight + kDragWeight + kJoystickWeight + kChaseWeight + kIdleWeight + kTapAnywhereWeight + kBackgroundWeight;
    int draw = random_.Range(0, kTotal);
    if ((draw -= kTapControlWeight) < 0) return PlanTapOnControl();
    if ((draw -= kDragWeight) < 0) return PlanDrag();
    if ((draw -= kJoystickWeight) < 0) return PlanJoystick();
    if ((draw -= kChaseWeight) < 0) return PlanChase();
    if ((draw -= kIdleWeight) < 0) return PlanIdle();
    if ((draw -= kTapAnywhereWeight) < 0) return PlanTapAnywhere();
    PlanBackground();
}

void MonkeyPlayer::PlanTap(glm::vec2 at) {
    planned_.push_back({.pointer = {{PointerPhase::Press, at}, {PointerPhase::Release, at}}});
}

void MonkeyPlayer::PlanTapOnControl() {
    const std::vector<glm::vec2> controls = VisibleControlCentres(runtime_);
    // With no control to hit, the turn becomes a tap anywhere, so a frame is still queued.
    if (controls.empty()) return PlanTapAnywhere();
    const glm::vec2 at = controls[static_cast<std::size_t>(random_.Range(0, static_cast<int>(controls.size())))];
    gesture_ = fmt::format("tap the control at ({:.0f}, {:.0f})", at.x, at.y);
    PlanTap(at);
}

glm::vec2 MonkeyPlayer::AnyScreenPoint() {
    const glm::vec2 size(runtime_.ScreenSize());
    // One less than the size keeps the point on the screen: a width of 640 gives x from 0 to 639.
    return {random_.Range(0.0f, size.x - 1.0f), random_.Range(0.0f, size.y - 1.0f)};
}

void MonkeyPlayer::PlanTapAnywhere() {
    const glm::vec2 at = AnyScreenPoint();
    gesture_ = fmt::format("tap at ({:.0f}, {:.0f})", at.x, at.y);
    PlanTap(at);
}

// From a unit (or, now and then, an empty cell) to any cell, over a random number of frames;
// the release may come while the last drop still animates.
void MonkeyPlayer::PlanDrag() {
    const merge::MergeGrid* grid = merge::MergeGrid::Instante;
    const camera::Camera* camera = camera::Camera::Main(runtime_);
    // Outside a started board there is nothing to drag, so the gesture turns into a tap.
    if (grid == nullptr || camera == nullptr || !grid->HasStarted()) return PlanTapAnywhere();
    // Cells are numbered from 1 and the upper bound of Range is exclusive, hence the + 1. Both
    // draws may give the same cell, which drops the unit back where it came from.
    const std::int32_t from = random_.Range(1, merge::kCellCount + 1);
    const std::int32_t to = random_.Range(1, merge::kCellCount + 1);
    const units::Entity* unit = grid->EntityAt(from);
    // A unit is grabbed where it stands now, which may be off its slot while it still animates.
    const glm::vec3 fromWorld = unit != nullptr ? unit->tr->Position() : grid->SlotAt(from)->tr->Position();
    const glm::vec2 start(camera->WorldToScreenPoint(fromWorld));
    const glm::vec2 end(camera->WorldToScreenPoint(grid->SlotAt(to)->tr->Position()));
    // With 0 moves the loop below is skipped, so nothing is divided by zero and the release
    // follows the press on the next frame. With 4 moves the pointer is at 0.25, 0.5, 0.75 and 1 of
    // the way, so the last move already lies on the target.
    const int moves = random_.Range(0, kMaxDragMoveFrames + 1);
    gesture_ = fmt::format("drag {} -> {} over {} frame(s)", from, to, moves);
    planned_.push_back({.pointer = {{PointerPhase::Press, start}}});
    for (int frame = 1; frame <= moves; ++frame) {
        const float along = static_cast<float>(frame) / static_cast<float>(moves);
        planned_.push_back({.pointer = {{PointerPhase::Move, start + (end - start) * along}}});
    }
    planned_.push_back({.pointer = {{PointerPhase::Release, end}}});
}

void MonkeyPlayer::PlanJoystick() {
    const glm::vec2 axes(random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f));
    const int frames = random_.Range(1, kMaxJoystickFrames + 1);
    gesture_ = fmt::format("stick ({:.2f}, {:.2f}) for {} frame(s)", axes.x, axes.y, frames);
    // The axes stay held until they are set again, so the frames in between are empty. For 3
    // frames the queue gets the axes, two empty frames and then the zero that releases the stick.
    planned_.push_back({.axes = axes});
    for (int frame = 1; frame < frames; ++frame) planned_.push_back({});
    planned_.push_back({.axes = glm::vec2(0.0f)});
}

// Steers at one bot zone, as a player hunting it does: the stick is aimed anew every frame.
void MonkeyPlayer::PlanChase() {
    const arena::LevelController* levels = arena::LevelController::Instante;
    if (levels == nullptr || levels->botsInLevel.empty()) return PlanJoystick();
    // Only the zone's index is fixed here; Feed() works out the direction when each frame is
    // played, because both zones move in the meantime.
    const int bot = random_.Range(0, static_cast<int>(levels->botsInLevel.size()));
    const int frames = random_.Range(1, kMaxChaseFrames + 1);
    gesture_ = fmt::format("chase bot zone {} for {} frame(s)", bot, frames);
    for (int frame = 0; frame < frames; ++frame) planned_.push_back({.chasedBot = bot});
    planned_.push_back({.axes = glm::vec2(0.0f)});
}

std::optional<glm::vec2> MonkeyPlayer::AxesTowards(int bot) const {
    const arena::GameController* game = arena::GameController::Instante;
    const arena::LevelController* levels = arena::LevelController::Instante;
    if (game == nullptr || game->playerZone == nullptr || levels == nullptr) return std::nullopt;
    // The list may have shrunk since the chase was planned, so the index is checked again on each
    // frame.
    if (bot >= static_cast<int>(levels->botsInLevel.size())) return std::nullopt;
    const GameObject& zone = *levels->botsInLevel[static_cast<std::size_t>(bot)];
    if (!zone.ActiveInHierarchy()) return std::nullopt;
    const glm::vec3 toBot = zone.GetTransform().Position() - game->playerZone->tr->Position();
    // Steering is on the ground plane: the height y is dropped and world z becomes the stick's
    // second axis.
    const glm::vec2 flat(toBot.x, toBot.z);
    // Two zones on the same spot have no direction, and normalising a zero vector would give NaN,
    // so the stick then points along both axes.
    glm::vec2 axes = glm::length(flat) > 0.0f ? glm::normalize(flat) : glm::vec2(1.0f);
    // Lifts each axis to at least 0.05 and keeps its sign: a bot straight along x gives (1, 0),
    // which becomes (1, 0.05), and -0.01 becomes -0.05.
    for (int i = 0; i < 2; ++i) axes[i] = std::copysign(std::max(std::abs(axes[i]), kLeastStickAxis), axes[i]);
    return axes;
}

void MonkeyPlayer::PlanBackground() {
    const bool isMinimise = random_.Range(0, 2) == 0;
    const int frames = random_.Range(1, kMaxBackgroundFrames + 1);
    gesture_ = fmt::format("{} for {} frame(s)", isMinimise ? "minimised" : "focus lost", frames);
    // Leave and return are separate frames, so even the shortest absence, 1 frame, lets the game
    // run a frame while away.
    planned_.push_back({.away = FrameInput::Away::Leave, .isMinimise = isMinimise});
    for (int frame = 1; frame < frames; ++frame) planned_.push_back({});
    planned_.push_back({.away = FrameInput::Away::Return, .isMinimise = isMinimise});
}

void MonkeyPlayer::PlanIdle() {
    const int frames = random_.Range(1, kMaxIdleFrames + 1);
    gesture_ = fmt::format("idle for {} frame(s)", frames);
    // Empty frames change no input, yet each uses up one call of Act(), so the game runs on
    // untouched.
    for (int frame = 0; frame < frames; ++frame) planned_.push_back({});
}

}  // namespace ember::app
