#include "ui/fly_coin.h"

#include <algorithm>

#include "core/game_controller.h"
#include "core/money.h"
#include "core/object_pooling.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui_elements.h"
#include "ui/ui_controller.h"

namespace ember::ui {
namespace {

float CanvasScale(const RectTransform& rect) {
    const GameObject* parent = rect.Object().Parent();
    const auto* parentRect = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
    return parentRect != nullptr ? parentRect->Resolve().scale.x : 1.0f;
}

}  // namespace

void FlyCoin::OnActivate() { StartRoutine(Fly()); }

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

Routine FlyCoin::Fly() {
    co_await NextFrame{};  // placed by the payer after it was handed out
    const glm::vec2 from = Pixels();
    const glm::vec2 to = kCoinLandingPoint * glm::vec2(GetRuntime().ScreenSize());
    for (float flown = 0.0f; flown < kCoinFlightSeconds;) {
        co_await NextFrame{};
        flown += GetRuntime().GetClock().DeltaTime();
        PlaceAt(from + (to - from) * std::min(flown / kCoinFlightSeconds, 1.0f));
    }
    Land();
}

void FlyCoin::Land() {
    core::GameController& game = *core::GameController::Instante;
    game.moneyVisible = core::AddMoney(game.moneyVisible, moneyCount);
    UIController& screens = *UIController::Instante;
    std::erase(screens.allCoinsInScreen, &Object());
    screens.UpdateTopPanelInfo();
    GetTransform().SetParent(core::ObjectPooling::Instante->ObjectParent(), false);
    Object().SetActive(false);
}

}  // namespace ember::ui
