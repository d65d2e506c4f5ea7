#include "ui/fly_card.h"

#include <algorithm>

#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui_elements.h"

namespace ember::ui {
namespace {

glm::vec2 CentreOf(const RectTransform* rect, glm::vec2 fallback) { return rect != nullptr ? rect->Resolve().Centre() : fallback; }

// Slow at both ends, as a thrown card would be in the hand and at the button.
float EaseInOut(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

void FlyCard::OnActivate() { StartRoutine(Fly()); }

Routine FlyCard::Fly() {
    const glm::vec2 screenCentre = glm::vec2(GetRuntime().ScreenSize()) * 0.5f;
    const glm::vec2 start = CentreOf(from, screenCentre);
    PlaceAt(start, 1.0f);
    for (float held = 0.0f; held < kFlyCardHoldSeconds;) {
        co_await NextFrame{};
        held += GetRuntime().GetClock().DeltaTime();
    }
    for (float flown = 0.0f; flown < kFlyCardFlightSeconds;) {
        co_await NextFrame{};
        flown += GetRuntime().GetClock().DeltaTime();
        const float t = EaseInOut(std::min(flown / kFlyCardFlightSeconds, 1.0f));
        // The button may have moved with the screen's size since the start: aim at it each frame.
        PlaceAt(glm::mix(start, CentreOf(to, start), t), glm::mix(1.0f, kFlyCardEndScale, t));
    }
    DisableObject();
}

void FlyCard::PlaceAt(glm::vec2 pixels, float scale) {
    auto* rect = Object().GetComponent<RectTransform>();
    const GameObject* parent = Object().Parent();
    const auto* parentRect = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr || parentRect == nullptr) return;
    // The parent covers the screen: its own units, from its bottom-left corner.
    const ResolvedRect area = parentRect->Resolve();
    const glm::vec2 canvasScale = glm::max(area.scale, glm::vec2(1e-6f));
    rect->desc.anchorMin = rect->desc.anchorMax = glm::vec2(0.0f);
    rect->desc.anchoredPosition = (pixels - area.ToScreen(area.min)) / canvasScale;
    rect->desc.scale = glm::vec2(scale);
}

void FlyCard::DisableObject() { Object().SetActive(false); }

}  // namespace ember::ui
