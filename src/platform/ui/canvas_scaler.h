#pragma once
// How the UI canvas scales with the screen. The layout is made for a reference screen; on a real
// screen the canvas gets one scale factor (canvas units to pixels, the same for x and y) and as
// many canvas units as the screen then holds.
//
// KeepReferenceVisible (the default) takes the smaller of the two screen-to-reference ratios, so
// the whole reference rectangle always fits on the screen: on a screen wider than the reference
// the canvas gains width, on a taller one it gains height, and nothing laid out inside the
// reference is ever cut. Controls anchored to an edge follow that edge into the extra room;
// centred ones stay centred. WidthOrHeight blends the width ratio (match 0) with the height ratio
// (match 1) logarithmically, so halving one side and doubling the other cancel at match 0.5; it
// can cut the reference at other aspects (match 0 on a wide screen loses the top and bottom).
#include <glm/vec2.hpp>

#include "platform/ui/rect_layout.h"

namespace ember::ui {

inline constexpr glm::vec2 kReferenceResolution{720.0f, 1280.0f};  // px; the portrait phone the UI is laid out on

enum class ScreenMatch { KeepReferenceVisible, WidthOrHeight };

struct CanvasScalerDesc {
    glm::vec2 referenceResolution = kReferenceResolution;  // canvas units; a side below 1 counts as 1
    ScreenMatch match = ScreenMatch::KeepReferenceVisible;
    float matchWidthOrHeight = 0.0f;  // for WidthOrHeight: 0 follows the width, 1 the height; clamped
};

/// Screen pixels per canvas unit on a screen of `screenPixels` (a side below 1 px counts as 1 px,
/// so a minimised window still gives a finite, positive factor).
float ScaleFactor(const CanvasScalerDesc& desc, glm::vec2 screenPixels);

/// The canvas as the root rectangle: it covers the screen exactly, measures screen / factor canvas
/// units, has its pivot at the centre and the factor as its scale.
ResolvedRect CanvasRect(const CanvasScalerDesc& desc, glm::vec2 screenPixels);

}  // namespace ember::ui
