/*
 * Moves a coin across the overlay in two stages. Each activation starts a routine that grows the
 * rectangle, and the routine's last step sets canMove, which lets the physics steps carry the
 * coin. Positions are worked out in screen pixels and stored in canvas units through the parent's
 * scale. On arrival the coin's money goes to the displayed balance, the top panel is refreshed and
 * the object returns, inactive, to the pool's parent, ready for another activation.
 */
#include "ui/fly_coin.h"

#include <algorithm>

#include "arena/game_controller.h"
#include "core/money.h"
#include "core/object_pooling.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui_elements.h"
#include "core/audio_manager.h"
#include "ui/ui_controller.h"

namespace ember::ui {
namespace {

constexpr float kSpeedSpreadMin = 0.8f;
constexpr float kSpeedSpreadMax = 1.2f;

// Screen pixels per canvas unit, read from the parent's horizontal scale. Without a parent
// rectangle it is 1, so pixels and units coincide.
float CanvasScale(const RectTransform& rect) {
    const GameObject* parent = rect.Object().Parent();
    const auto* parentRect = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
    return parentRect != nullptr ? parentRect->Resolve().scale.x : 1.0f;
}

}  // namespace

void FlyCoin::OnStart() {
    rect_ = Object().GetComponent<RectTransform>();
    const CoinShower* shower = UIController::Instante != nullptr ? &UIController::Instante->coinShower : nullptr;
    target_ = shower != nullptr && shower->balanceCoin != nullptr ? shower->balanceCoin->GetComponent<RectTransform>() : nullptr;
    battleTarget_ = shower != nullptr && shower->battleBalanceCoin != nullptr
                        ? shower->battleBalanceCoin->GetComponent<RectTransform>()
                        : nullptr;
}

void FlyCoin::OnActivate() {
    // Landing leaves canMove set, so a reused coin would start flying before it has grown if this
    // were not cleared.
    canMove = false;
    // The first activation keeps the template's scale: the rectangle is not known yet.
    if (wasActivated_ && rect_ != nullptr) rect_->desc.scale = glm::vec2(0.0f);
    wasActivated_ = true;
    // With speed 24 this gives 19.2 to 28.8 units per step, so coins that start together spread
    // out.
    currentSpeed = speed * GetRuntime().GetRandom().Range(kSpeedSpreadMin, kSpeedSpreadMax);
    StartRoutine(Appear());
}

// The coin's appearance: it grows to full size, then flies.
Routine FlyCoin::Appear() {
    for (float grown = 0.0f; grown < kCoinAppearSeconds;) {
        co_await NextFrame{};
        grown += GetRuntime().GetClock().DeltaTime();
        // The cap absorbs the last frame's overshoot: 0.25 s grown of 0.2 s would otherwise give a
        // scale of 1.25.
        if (rect_ != nullptr) rect_->desc.scale = glm::vec2(std::min(grown / kCoinAppearSeconds, 1.0f));
    }
    StartMove();
}

void FlyCoin::PlaceAt(glm::vec2 pixels) {
    auto* rect = Object().GetComponent<RectTransform>();
    if (rect == nullptr) return;
    rect->desc.anchorMin = rect->desc.anchorMax = glm::vec2(0.0f);
    rect->desc.anchoredPosition = pixels / CanvasScale(*rect);
}

glm::vec2 FlyCoin::Pixels() const {
    const auto* rect = Object().GetComponent<RectTransform>();
    return rect != nullptr ? rect->desc.anchoredPosition * CanvasScale(*rect) : glm::vec2(0.0f);
}

// Looked up again at each step, so a coin in flight changes its aim when the battle and lobby
// panels swap. With neither coin showing, the target is a fraction of the screen: 1000 by 2000
// pixels gives (180, 1900).
glm::vec2 FlyCoin::TargetPixels() const {
    for (const RectTransform* target : {battleTarget_, target_}) {
        if (target == nullptr || !target->Object().ActiveInHierarchy()) continue;
        // The transformed local origin is the screen point of the element's pivot.
        const glm::vec3 point = target->Resolve().toScreen * glm::vec3(0.0f, 0.0f, 1.0f);
        return {point.x, point.y};
    }
    return kCoinLandingPoint * glm::vec2(GetRuntime().ScreenSize());
}

void FlyCoin::OnPhysicsStep() {
    if (!canMove) return;
    const glm::vec2 at = Pixels();
    const glm::vec2 to = TargetPixels();
    const glm::vec2 way = to - at;
    const float step = currentSpeed * (rect_ != nullptr ? CanvasScale(*rect_) : 1.0f);
    const float distance = glm::length(way);
    // Snapping to the target within the last step prevents overshoot, and a distance of zero takes
    // this branch too, so the division never sees it.
    const glm::vec2 next = distance <= step ? to : at + way / distance * step;
    PlaceAt(next);
    if (glm::length(to - next) <= kCoinLandingDistance) Land();
}

void FlyCoin::Land() {
    arena::GameController& game = *arena::GameController::Instante;
    game.wallet.ShowArrived(moneyCount);
    core::AudioManager::Play(core::sounds::kCoin);
    UIController& screens = *UIController::Instante;
    screens.coinShower.Landed(Object());
    screens.UpdateTopPanelInfo();
    GetTransform().SetParent(core::ObjectPooling::Instante->ObjectParent(), false);
    Object().SetActive(false);
}

}  // namespace ember::ui
