/*
 * Fits a canvas to the screen: one uniform factor comes from the two side ratios, and the root
 * rectangle is the screen measured in that factor.
 */
#include "platform/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace ember::ui {
namespace {

constexpr float kMinSide = 1.0f;  // px or canvas units; keeps every ratio finite and positive

glm::vec2 UsableSize(glm::vec2 size) { return glm::max(size, glm::vec2(kMinSide)); }

}  // namespace

float ScaleFactor(const CanvasScalerDesc& desc, glm::vec2 screenPixels) {
    const glm::vec2 ratio = UsableSize(screenPixels) / UsableSize(desc.referenceResolution);
    if (desc.match == ScreenMatch::KeepReferenceVisible) return std::min(ratio.x, ratio.y);
    const float match = std::clamp(desc.matchWidthOrHeight, 0.0f, 1.0f);
    // With ratios 2 and 1 and match 0.5 the logs 1 and 0 mix to 0.5, giving about 1.41.
    return std::exp2(glm::mix(std::log2(ratio.x), std::log2(ratio.y), match));
}

ResolvedRect CanvasRect(const CanvasScalerDesc& desc, glm::vec2 screenPixels) {
    const float factor = ScaleFactor(desc, screenPixels);
    const glm::vec2 screen = UsableSize(screenPixels);
    // A 1440x1920 screen at factor 1.5 holds 960x1280 units, so the halves are 480 and 640.
    const glm::vec2 halfUnits = screen / factor * 0.5f;
    ResolvedRect canvas{.min = -halfUnits, .max = halfUnits, .scale = glm::vec2(factor)};
    canvas.toScreen[0][0] = factor;
    canvas.toScreen[1][1] = factor;
    canvas.toScreen[2] = glm::vec3(screen * 0.5f, 1.0f);
    return canvas;
}

}  // namespace ember::ui
