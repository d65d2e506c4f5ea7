/*
 * Builds the battle HUD's pointer to the safe circle and its warning, both hidden at first.
 * BuildCircleMarkerHolder makes the empty holder, and BuildCircleEdgeMarker later puts the driver
 * component on it and hands that component the zones, the camera, the canvas and the new elements.
 * Nothing here moves or shows an element; that is left to the driver, which works through these
 * pointers.
 */
#include "content/circle_marker_objects.h"

#include "arena/circle_edge_marker.h"
#include "content/ad_objects.h"
#include "content/board_objects.h"
#include "content/hud_parts.h"
#include "platform/camera/camera.h"
#include "platform/runtime/scene.h"

namespace ember::content {
namespace {

constexpr glm::vec4 kMarkerTint{0.3f, 0.55f, 1.0f, 0.92f};   // the circle wall's blue
constexpr glm::vec4 kWarningTint{0.85f, 0.15f, 0.15f, 0.92f};
constexpr glm::vec2 kMarkerSize{250, 56};   // canvas units: the words and three digits
constexpr glm::vec2 kArrowSize{56, 56};
constexpr float kMarkerFontSize = 26.0f;
constexpr float kArrowGap = 2.0f;           // canvas units between the label and its arrow
// Canvas units from the borders to the label's centre: the label and its arrow stay whole on
// screen, below the settings button at the top and clear of the banner at the bottom.
constexpr glm::vec2 kMarkerInset{kMarkerSize.x * 0.5f + kArrowSize.x + 12.0f, 190.0f};
// Half the label (28), the arrow (56) and 12 spare put the label's centre 96 units above the
// banner, so an arrow below the label still clears it.
constexpr float kMarkerBottomInset = kBannerHeight + kMarkerSize.y * 0.5f + kArrowSize.y + 12.0f;
constexpr ui::RectDesc kWarningRect{.anchorMin = {0.5f, 0.8f}, .anchorMax = {0.5f, 0.8f}, .sizeDelta = {560, 84}};

// Anchored to the canvas's bottom left corner, so the marker's position is a plain distance from
// that corner. The driver must exist before this call, which fills in its text and arrow.
GameObject& BuildMarker(Scene& scene, GameObject& panel, arena::CircleEdgeMarker& driver) {
    GameObject& marker = Element(scene, kCircleMarkerName, panel, {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .sizeDelta = kMarkerSize});
    Picture(scene, "Back", marker, kFullScreen, "panel_dark", kMarkerTint);
    driver.distanceText = &Label(scene, "Distance", marker, kFullScreen, "", kMarkerFontSize);
    driver.arrow = Picture(scene, "Arrow", marker, {.sizeDelta = kArrowSize}, "indicator_arrow").Object().GetComponent<ui::RectTransform>();
    marker.SetActive(false);
    return marker;
}

GameObject& BuildWarning(Scene& scene, GameObject& panel) {
    GameObject& warning = Element(scene, kCircleWarningName, panel, kWarningRect);
    Picture(scene, "Back", warning, kFullScreen, "panel_dark", kWarningTint);
    Label(scene, "Text", warning, kFullScreen, kCircleWarningText, 40.0f);
    warning.SetActive(false);
    return warning;
}

}  // namespace

GameObject& BuildCircleMarkerHolder(Scene& scene, GameObject& canvas) {
    return Element(scene, kCircleMarkerHolderName, canvas, kFullScreen);
}

arena::CircleEdgeMarker& BuildCircleEdgeMarker(Scene& scene, GameObject& holder, const GameObject& inGamePanel,
                                               const ArenaObjects& arena) {
    // The component sits on the holder, so hiding the marker or the warning leaves the driver's
    // own object active.
    auto& driver = holder.AddComponent<arena::CircleEdgeMarker>();
    driver.battleHud = &inGamePanel;
    driver.circle = arena.circleZone;
    driver.player = arena.playerZone;
    // Both lookups go by name and run once, so the camera and the canvas must be in the scene by
    // now; one that isn't found leaves its pointer null.
    GameObject* camera = scene.FindAny(kMainCameraName);
    driver.mainCamera = camera != nullptr ? camera->GetComponent<camera::Camera>() : nullptr;
    GameObject* canvas = scene.FindAny("OverlayCanvas");
    driver.canvasRect = canvas != nullptr ? canvas->GetComponent<ui::RectTransform>() : nullptr;
    driver.marker = &BuildMarker(scene, holder, driver);
    driver.warning = &BuildWarning(scene, holder);
    driver.distancePattern = kCircleDistancePattern;
    driver.borderInset = kMarkerInset;
    driver.bottomInset = kMarkerBottomInset;
    driver.arrowGap = kArrowGap;
    return driver;
}

}  // namespace ember::content
