/*
 * Places a zone's panel on the screen and, in a separate timed loop, rewrites its totals. Each
 * SetIndicatorPosition call projects the zone, stores that point or its border substitute in
 * goal_, then glides towards goal_ plus the lift. isPlaced_ links the steps: HideIndicator clears
 * it, and the next placement sets it, refreshes the totals and jumps instead of gliding.
 * InitialiseTargetIndicator has to supply zone, camera and canvas before a placement can happen.
 */
#include "arena/entity_zone_target_indicator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "ads/ads_controller_banner.h"
#include "arena/entity_zone.h"
#include "platform/camera/camera.h"
#include "platform/math/conventions.h"
#include "platform/math/rotation.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui_elements.h"
#include "units/money_chest.h"

namespace ember::arena {
namespace {

constexpr float kDegreesToRadians = 3.14159265f / 180.0f;
constexpr float kArrowArtFacing = 90.0f;  // degrees: the arrow's art points up the screen

// Zero counts as positive, so the result is never 0 and a pinned panel still gets a full step away
// from the centre.
float SignOf(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

// A division by zero gives +infinity, so an axis the ray does not move along never wins.
float Reach(float room, float along) {
    // The result tells how many times the vector fits into the room: 100 of room with 50 along
    // gives 2. Of two axes, the one with the smaller result is the edge crossed first.
    const float distance = std::abs(along);
    return distance == 0.0f ? std::numeric_limits<float>::infinity() : room / distance;
}

std::int32_t ChestMoneyOf(const EntityZone& zone) {
    std::int32_t sum = 0;
    for (const units::Entity* unit : zone.allEntity) {
        if (unit == nullptr || unit->entityType != units::EntityType::MoneyChest) continue;
        if (const auto* chest = unit->Object().GetComponent<units::MoneyChest>()) sum += chest->currentMoneyCount;
    }
    return sum;
}

}  // namespace

void EntityZoneTargetIndicator::OnCreate() { indicatorRect = Object().GetComponent<ui::RectTransform>(); }

void EntityZoneTargetIndicator::OnActivate() { StartRoutine(UpdateVariables()); }

void EntityZoneTargetIndicator::InitialiseTargetIndicator(EntityZone* zone, camera::Camera* camera,
                                                          ui::Canvas* canvas, bool chest) {
    haveChest = chest;
    target = zone;
    // A lift left over from an earlier zone would shift the new goal until the layout sets it
    // again.
    lift_ = 0.0f;
    HideIndicator();  // shown once its army is there, in its place
    mainCamera = camera;
    // With no canvas this stays null, and SetIndicatorPosition then shows the panel where it is
    // without moving it.
    canvasRect = canvas != nullptr ? canvas->Object().GetComponent<ui::RectTransform>() : nullptr;
    if (moneyCountTab != nullptr) moneyCountTab->SetActive(haveChest);
    if (haveChest && moneyCountText != nullptr && target != nullptr) {
        moneyCountText->text = std::to_string(ChestMoneyOf(*target));
    }
}

Routine EntityZoneTargetIndicator::UpdateVariables() {
    while (Object().ActiveInHierarchy()) {
        // A hidden panel skips the work but keeps the loop running, so the updates resume once it
        // shows.
        if (TargetIndicator != nullptr && TargetIndicator->ActiveSelf()) RefreshTotals();
        co_await WaitGameTime{kTotalsRefreshSeconds};
    }
}

void EntityZoneTargetIndicator::RefreshTotals() {
    if (target == nullptr) return;
    if (healthText != nullptr) healthText->text = std::to_string(target->GetEntityHealth());
    if (damageText != nullptr) damageText->text = std::to_string(target->GetEntityDamage());
}

void EntityZoneTargetIndicator::HideIndicator() {
    if (TargetIndicator != nullptr && TargetIndicator->ActiveSelf()) TargetIndicator->SetActive(false);
    isPlaced_ = false;  // back in its place at once when it shows again, not gliding from the old one
}

void EntityZoneTargetIndicator::SetIndicatorPosition() {
    if (target == nullptr || mainCamera == nullptr || canvasRect == nullptr) {
        if (TargetIndicator != nullptr && !TargetIndicator->ActiveSelf()) TargetIndicator->SetActive(true);
        return;
    }
    // A zone without an army yet has nothing to tell: its panel would read 0 and 0.
    if (!isPlaced_ && target->GetEntityHealth() <= 0) {
        // Applies only before placement: a panel already in place stays up when its army's health
        // falls to 0.
        HideIndicator();
        return;
    }
    glm::vec3 p = mainCamera->WorldToScreenPoint(target->tr->Position() + math::kUp * YOffset);
    // Decided before the mirroring below, because negating p makes a negative depth positive and
    // the point could then pass as on screen.
    isPinned_ = !IsOnScreen(p);
    if (!isPinned_) {
        goal_ = {p.x, p.y, 0.0f};
    } else {
        if (p.z < 0.0f) p = -p;  // behind the camera: mirrored through the screen origin first
        goal_ = OutOfRangeindicatorPositionB(p);
    }
    // The lift stays out of goal_, so WantedBox reports the unlifted place and the layout does not
    // build on its own earlier result.
    const glm::vec3 goal = goal_ + glm::vec3(0.0f, lift_, 0.0f);
    if (TargetIndicator != nullptr && !TargetIndicator->ActiveSelf()) TargetIndicator->SetActive(true);
    if (!isPlaced_) {
        isPlaced_ = true;
        // The timed loop may not come round for up to kTotalsRefreshSeconds, so the first shown
        // frame writes its own totals.
        RefreshTotals();
        SetPosition(goal);
    } else {
        // At a moveSpeed of 10, a 0.02 s frame covers 0.2 of the remaining way. The upper bound
        // makes a frame longer than 0.1 s land on the goal instead of overshooting.
        const float t = std::clamp(moveSpeed * GetRuntime().GetClock().DeltaTime(), 0.0f, 1.0f);
        const glm::vec3 from = Position();
        SetPosition(from + (goal - from) * t);
    }
    if (edgeArrow != nullptr) {
        edgeArrow->Object().SetActive(isPinned_);
        if (isPinned_) PointEdgeArrow(glm::vec2(p) - glm::vec2(goal_));
    }
}

// The arrow stands just outside the panel, where the line from its centre towards the zone leaves
// it, so it never covers the numbers.
void EntityZoneTargetIndicator::PointEdgeArrow(glm::vec2 towards) {
    const float length = glm::length(towards);
    if (length <= 0.0f || indicatorRect == nullptr) return;
    const glm::vec2 direction = towards / length;
    // For a 200 by 80 panel, a 40 by 40 arrow and a gap of 10, the room is (130, 70). Direction
    // (0.6, 0.8) then reaches min(216.7, 87.5), which puts the arrow at (52.5, 70).
    const glm::vec2 room = 0.5f * (indicatorRect->desc.sizeDelta + edgeArrow->desc.sizeDelta) + glm::vec2(edgeArrowGap);
    const float reach = std::min(Reach(room.x, direction.x), Reach(room.y, direction.y));
    edgeArrow->desc.anchoredPosition = direction * reach;
    edgeArrow->desc.rotationDegrees = std::atan2(direction.y, direction.x) / kDegreesToRadians - kArrowArtFacing;
}

LabelBox EntityZoneTargetIndicator::WantedBox() const {
    if (indicatorRect == nullptr) return {};
    // The pivot is at the foot's middle.
    const glm::vec2 size = indicatorRect->desc.sizeDelta * CanvasScaleX();
    const glm::vec2 foot(goal_);
    return {{foot.x - size.x * 0.5f, foot.y}, {foot.x + size.x * 0.5f, foot.y + size.y + topExtra * CanvasScaleX()}};
}

void EntityZoneTargetIndicator::SetLift(float pixels, bool atOnce) {
    lift_ = pixels;
    // Without atOnce the panel glides to the new height in later SetIndicatorPosition calls.
    if (atOnce) SetPosition(goal_ + glm::vec3(0.0f, lift_, 0.0f));
}

bool EntityZoneTargetIndicator::IsOnScreen(glm::vec3 point) const {
    const ui::ResolvedRect canvas = canvasRect->Resolve();
    const glm::vec2 screen = canvas.Size() * canvas.scale.x;
    return point.x >= 0.0f && point.y >= 0.0f && point.z >= 0.0f && point.x <= screen.x && point.y <= screen.y;
}

glm::vec3 EntityZoneTargetIndicator::OutOfRangeindicatorPositionB(glm::vec3 indicatorPosition) const {
    const ui::ResolvedRect canvas = canvasRect->Resolve();
    const float width = canvas.Size().x;
    const float height = canvas.Size().y;
    const float sx = canvas.scale.x;
    const float sy = canvas.scale.y;
    const float o = OutOfSightOffset;
    const glm::vec2 centre(width * 0.5f * sx, height * 0.5f * sx);  // both halves by the x scale
    const glm::vec2 d = glm::vec2(indicatorPosition) - centre;
    // On a 1000 by 2000 canvas at scale 1 with an inset of 100, d = (1000, 500) gives a = 0.4 and
    // b = 1.8. The side edge wins, x is 400 and y is 200, so the panel is pinned at (900, 1200).
    const float a = Reach(width * 0.5f - o, d.x);
    const float b = Reach(height * 0.5f - o, d.y);
    float x = 0.0f;
    float y = 0.0f;
    if (a < b) {  // out through the left or the right edge
        const float theta = math::SignedAngle({1, 0, 0}, {d.x, d.y, 0}, {0, 0, 1});
        x = SignOf(d.x) * (width * 0.5f - o) * sx;
        y = std::tan(theta * kDegreesToRadians) * x;
    } else {  // out through the top or the bottom edge
        const float theta = math::SignedAngle({0, 1, 0}, {d.x, d.y, 0}, {0, 0, 1});
        const ads::AdsControllerBanner* banner = ads::AdsControllerBanner::Instante;
        const bool isBannerCovering = d.y < 0.0f && banner != nullptr && banner->isShowing;
        const float m = isBannerCovering ? kBannerInsetFactor * o : o;
        y = SignOf(d.y) * (height * 0.5f - m) * sy;
        // Derived from the y already shortened for a banner, so the panel stays on the line
        // towards the zone instead of sliding sideways.
        x = -y * std::tan(theta * kDegreesToRadians);
    }
    return {centre.x + x, centre.y + y, 0.0f};
}

float EntityZoneTargetIndicator::CanvasScaleX() const {
    return canvasRect != nullptr ? canvasRect->Resolve().scale.x : 1.0f;
}

glm::vec3 EntityZoneTargetIndicator::Position() const {
    if (indicatorRect == nullptr) return glm::vec3(0.0f);
    return glm::vec3(indicatorRect->desc.anchoredPosition * CanvasScaleX(), 0.0f);
}

void EntityZoneTargetIndicator::SetPosition(glm::vec3 pixels) {
    if (indicatorRect == nullptr) return;
    // Both anchors at the parent's bottom-left corner make anchoredPosition a plain offset from
    // the screen origin. Position relies on this, and the first placement passes through here
    // before a glide reads it.
    indicatorRect->desc.anchorMin = indicatorRect->desc.anchorMax = glm::vec2(0.0f);
    indicatorRect->desc.anchoredPosition = glm::vec2(pixels) / CanvasScaleX();
}

}  // namespace ember::arena
