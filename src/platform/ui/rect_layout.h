#pragma once
// Where a UI rectangle lands on the screen, worked out from its layout values and its parent's
// resolved rectangle. Pure values: the UI tree resolves parent before child and keeps the results.
//
// A rectangle's layout, in its parent's units:
// - the anchors mark a region of the parent (fractions 0..1 of its width and height); equal
//   anchors make a point, spread ones stretch the rectangle with the parent;
// - the size is the anchored region's size plus `sizeDelta`;
// - the pivot (fractions of the rectangle's own size) is the point it is placed, turned and
//   scaled about; it sits at `anchoredPosition` from the anchors' point under the pivot;
// - `rotationDegrees` turns it counter-clockwise about the screen normal, then `scale` scales it.
// Screen pixels have their origin at the bottom-left corner, y up.
#include <array>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

namespace ember::ui {

inline constexpr glm::vec2 kDefaultRectSize{100.0f, 100.0f};  // parent units; a fresh rect is visible

struct RectDesc {
    glm::vec2 anchorMin{0.5f};          // fractions of the parent, bottom-left of the anchor region
    glm::vec2 anchorMax{0.5f};          // fractions of the parent, top-right of the anchor region
    glm::vec2 pivot{0.5f};              // fractions of this rectangle
    glm::vec2 anchoredPosition{0.0f};   // parent units, pivot from the anchors' reference point
    glm::vec2 sizeDelta = kDefaultRectSize;  // parent units added to the anchor region's size
    float rotationDegrees = 0.0f;       // counter-clockwise about the pivot
    glm::vec2 scale{1.0f};              // about the pivot
};

/// A rectangle placed on the screen: its extent in its own units (the pivot at the origin) and the
/// mapping from those units to screen pixels, which carries every parent's placement.
struct ResolvedRect {
    glm::vec2 min{0.0f};     // own units, relative to the pivot
    glm::vec2 max{0.0f};
    glm::mat3 toScreen{1.0f};  // 2D affine: own units to screen pixels
    // The rotation and scale with all parents', for code that wants them as numbers: the sum of
    // the rotations and the product of the scales. They describe `toScreen` exactly unless a parent
    // with unequal x and y scale holds a turned child (then the mapping also shears).
    float rotationDegrees = 0.0f;
    glm::vec2 scale{1.0f};

    /// Width and height in own units, before any scale.
    [[nodiscard]] glm::vec2 Size() const { return max - min; }
    /// Screen pixels of a point given in own units.
    [[nodiscard]] glm::vec2 ToScreen(glm::vec2 local) const;
    [[nodiscard]] glm::vec2 Pivot() const { return ToScreen({0.0f, 0.0f}); }
    [[nodiscard]] glm::vec2 Centre() const { return ToScreen((min + max) * 0.5f); }
    /// Screen pixels of the corners: bottom-left, top-left, top-right, bottom-right (named before
    /// rotation).
    [[nodiscard]] std::array<glm::vec2, 4> Corners() const;
};

/// The whole screen as a parent: size in pixels, origin bottom-left, pivot at the centre.
ResolvedRect ScreenRect(glm::vec2 screenPixels);

/// Places `rect` inside `parent`.
ResolvedRect Resolve(const RectDesc& rect, const ResolvedRect& parent);

/// Whether a screen point (pixels, origin bottom-left) lies on the rectangle, edges included,
/// honouring every rotation and scale. A rectangle scaled to nothing contains no point.
bool Contains(const ResolvedRect& rect, glm::vec2 screenPoint);

}  // namespace ember::ui
