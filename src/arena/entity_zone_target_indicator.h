#pragma once
// A zone's panel on the battle HUD: the total health and damage of its living units (and, for an
// army with money chests, the chest money), floating above the zone on the screen. When the zone
// is off screen the panel is pinned to the screen border, where the line from the screen centre
// towards the zone crosses a rectangle inset by OutOfSightOffset (more at the bottom while a
// banner covers it), so the player sees where the other armies are.
//
// Positions are screen pixels with the origin at the bottom left. The panel sits under a parent
// that covers the whole canvas; its place is kept as the pivot's anchored position from the
// parent's bottom-left corner.
//
// A fresh panel stays hidden until its zone has an army, then appears at once in its place with
// the army's totals: never empty, never sliding in from a corner. A pinned panel shows an arrow
// towards its zone. The HUD's label layout (IndicatorLayout) lifts panels that would cover each
// other; the lift is added to the panel's goal.
#include <cstdint>

#include <glm/glm.hpp>

#include "arena/label_layout.h"
#include "platform/runtime/component.h"

namespace ember::camera { class Camera; }
namespace ember::ui {
class Canvas;
class RectTransform;
class Text;
}  // namespace ember::ui

namespace ember::arena {

class EntityZone;

inline constexpr float kDefaultIndicatorMoveSpeed = 10.0f;  // per second: the share of the way moved
inline constexpr float kTotalsRefreshSeconds = 0.5f;        // s between two refreshes of the totals
inline constexpr float kBannerInsetFactor = 2.5f;           // the bottom inset while a banner shows

class EntityZoneTargetIndicator : public Behaviour {
public:
    using Behaviour::Behaviour;

    // Scene values (the indicator templates).
    GameObject* TargetIndicator = nullptr;  // borrowed: the visible part, a child
    ui::Text* healthText = nullptr;
    ui::Text* damageText = nullptr;
    ui::Text* moneyCountText = nullptr;
    GameObject* moneyCountTab = nullptr;    // holds moneyCountText; shown for chest armies only
    float OutOfSightOffset = 0.0f;          // canvas units from the border of a pinned panel
    float YOffset = 0.0f;                   // m above the zone's centre of the point followed
    float moveSpeed = kDefaultIndicatorMoveSpeed;
    ui::RectTransform* edgeArrow = nullptr;  // a child of TargetIndicator, shown while pinned (its art points up)
    float edgeArrowGap = 0.0f;               // canvas units between the panel's edge and the arrow
    bool isPlayerLabel = false;              // the player's own panel: laid out before the others
    float topExtra = 0.0f;                   // canvas units drawn above the panel (a tab) that the layout keeps clear too

    // Run-time state.
    EntityZone* target = nullptr;             // borrowed
    camera::Camera* mainCamera = nullptr;     // borrowed
    ui::RectTransform* canvasRect = nullptr;  // borrowed: the overlay canvas's rectangle
    ui::RectTransform* indicatorRect = nullptr;  // this object's own, taken at creation
    bool haveChest = false;

    /// Hands the indicator to `zone`: remembered with the camera and the canvas; the chest money
    /// is written now, once, for a chest army.
    void InitialiseTargetIndicator(EntityZone* zone, camera::Camera* camera, ui::Canvas* canvas, bool chest);
    /// Writes the zone's totals every kTotalsRefreshSeconds while the panel shows; ends when the
    /// indicator's object is switched off.
    Routine UpdateVariables();
    /// Moves the panel one frame's worth towards its goal: above the zone, or pinned to the border.
    void SetIndicatorPosition();
    void UpdateTargetIndicator() { SetIndicatorPosition(); }
    /// Hides the visible part; the component stays active.
    void HideIndicator();
    /// Where a panel for the off-screen point `indicatorPosition` (pixels; only x and y count)
    /// is pinned on the border.
    [[nodiscard]] glm::vec3 OutOfRangeindicatorPositionB(glm::vec3 indicatorPosition) const;

    /// Whether the screen point `point` (pixels, z the depth in front of the camera) lies on the
    /// canvas: every bound inclusive, behind the camera never.
    [[nodiscard]] bool IsOnScreen(glm::vec3 point) const;
    /// The panel's place now, in screen pixels.
    [[nodiscard]] glm::vec3 Position() const;
    /// Puts the panel at `pixels` at once (for the first frame of a fresh indicator, and tests).
    void SetPosition(glm::vec3 pixels);

    /// Whether the panel shows in its place this frame (placed, and its zone has an army).
    [[nodiscard]] bool IsPlaced() const { return isPlaced_; }
    /// Whether the panel is pinned to the border, its zone out of sight.
    [[nodiscard]] bool IsPinned() const { return isPinned_; }
    /// The box the panel wants this frame, before the layout's lift (screen pixels).
    [[nodiscard]] LabelBox WantedBox() const;
    /// The layout's vertical lift in pixels; `atOnce` also moves the panel there now.
    void SetLift(float pixels, bool atOnce);
    [[nodiscard]] float Lift() const { return lift_; }

protected:
    void OnCreate() override;
    void OnActivate() override;

private:
    [[nodiscard]] float CanvasScaleX() const;
    void RefreshTotals();
    void PointEdgeArrow(glm::vec2 towards);

    glm::vec3 goal_{0.0f};  // pixels: where the panel heads before the lift
    float lift_ = 0.0f;
    bool isPlaced_ = false;
    bool isPinned_ = false;
};

}  // namespace ember::arena
