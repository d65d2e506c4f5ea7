/*
 * Builds a small running scene out of game objects and components: a camera, a board of sixteen
 * idling units, two coloured markers, a fire and a HUD. BuildSampleScene is the entry point, which
 * the demo gives to the runtime as the scene's build step. Objects belong to the scene and are
 * reached here by reference while their components are set up. Nothing is drawn here; the demo
 * later turns the runtime's state into a frame.
 */
#include "samples/sample_scene.h"

#include <memory>

#include "platform/anim/animation_controller.h"
#include "platform/camera/camera.h"
#include "platform/math/rotation.h"
#include "content/art/models/unit_look.h"
#include "core/unit_catalogue.h"
#include "content/art/models/scenery_models.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "platform/ui/ui_elements.h"
#include "platform/visual/mesh_renderer.h"
#include "platform/visual/particle_effect.h"

namespace ember::render {
namespace {

constexpr glm::vec3 kCameraAt{0.0f, 11.0f, -11.0f};  // m; behind the board, looking down at about 45°
// The markers float over the far corners of the board, where only grass lies behind them.
constexpr float kMarkerX = 3.6f;     // m either side of the middle
// High enough to bring the rocks clear of the ground, whose object sits at −0.45.
constexpr float kMarkerLift = 1.6f;  // m above the ground
constexpr float kMarkerZ = 4.6f;     // m, beyond the board's far edge
constexpr float kMarkerScale = 1.2f;

Material Tinted(glm::vec4 colour) {
    Material material;
    material.color = colour;
    return material;
}

// One looping state is enough for a controller to play. The description is returned as const
// because all sixteen units share the same one.
std::shared_ptr<const anim::AnimatorDesc> IdleOnly() {
    auto desc = std::make_shared<anim::AnimatorDesc>();
    desc->states = {{.name = "Idle", .length = 1.2f, .loops = true}};
    return desc;
}

// Creates an object at a position with a mesh renderer and returns it so callers can add more.
// Names need not be unique: the board makes sixteen objects called Cell. Without a material
// argument a default one is used.
GameObject& Place(Scene& scene, const char* name, std::string model, glm::vec3 at, Material material = {}) {
    GameObject& object = scene.CreateObject(name);
    object.GetTransform().SetLocalPosition(at);
    object.AddComponent<MeshRenderer>(std::move(model), std::move(material));
    return object;
}

void AddBoard(Scene& scene) {
    // Dereferencing the result is sound because Place has just added the mesh renderer.
    Place(scene, "Ground", "Ground_Grassland", {0.0f, -0.45f, 0.0f}).GetComponent<MeshRenderer>()->castsShadow = false;
    Place(scene, "Board", "BoardBase", {0.0f, 0.0f, 0.0f}).GetComponent<MeshRenderer>()->castsShadow = false;
    const auto idle = IdleOnly();
    for (int cell = 0; cell < 16; ++cell) {
        const int column = cell % 4, row = cell / 4;
        // Here x grows with the column, the reverse of BuildBoardSample: cell 0 lies at −1.5
        // spacings and cell 3 at +1.5.
        const glm::vec3 at((static_cast<float>(column) - 1.5f) * art::kBoardCellSpacing, 0.06f, (static_cast<float>(row) - 1.5f) * art::kBoardCellSpacing);
        Place(scene, "Cell", "BoardCell", at).GetComponent<MeshRenderer>()->castsShadow = false;
        const core::UnitLine line = cell % 2 == 0 ? core::UnitLine::Dragon : core::UnitLine::Monster;
        // Multiplying before the integer division spreads levels 1 to 15 over the cells: cell 0
        // gives 1, cell 7 gives 1 + 98 / 15 = 7, and cell 15 gives 15. Dividing first would make
        // each level 1.
        GameObject& unit = Place(scene, "Unit", core::UnitName(line, 1 + cell * 14 / 15), at + glm::vec3(0.0f, 0.2f, 0.0f));
        unit.GetTransform().SetLocalRotation(math::EulerDegrees({0.0f, 180.0f, 0.0f}));  // facing the camera
        unit.AddComponent<anim::AnimationController>(idle);
    }
    // Red lies at +X and blue at −X, so a mirrored picture shows at once as swapped colours.
    Place(scene, "RightMarker", "Rock", {kMarkerX, kMarkerLift, kMarkerZ}, Tinted({1.0f, 0.1f, 0.1f, 1.0f})).GetTransform().SetLocalScale(glm::vec3(kMarkerScale));
    Place(scene, "LeftMarker", "Rock", {-kMarkerX, kMarkerLift, kMarkerZ}, Tinted({0.1f, 0.2f, 1.0f, 1.0f})).GetTransform().SetLocalScale(glm::vec3(kMarkerScale));
    GameObject& fire = scene.CreateObject("Campfire");
    fire.GetTransform().SetLocalPosition({0.0f, 0.5f, 4.5f});
    fire.AddComponent<ParticleEffect>(ParticleEffectDesc{.look = "fire", .duration = 1.0f, .startLifetime = 0.9f, .loop = true, .playOnActivate = true});
}

// Builds the HUD as a tree under one canvas, with the parent passed to CreateObject, so parents
// must be created before their children.
void AddHud(Scene& scene) {
    GameObject& canvas = scene.CreateObject("Hud");
    canvas.AddComponent<ui::RectTransform>();
    canvas.AddComponent<ui::Canvas>();
    GameObject& panel = scene.CreateObject("TopPanel", &canvas);
    // Repeats AddTopPanel's layout: 24 below the top, 32 narrower than the screen and 104 high.
    panel.AddComponent<ui::RectTransform>(ui::RectDesc{.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .anchoredPosition = {0, -24}, .sizeDelta = {-32, 104}});
    panel.AddComponent<ui::Image>("panel_wide");
    GameObject& coin = scene.CreateObject("Coin", &panel);
    // The 54 is the coin's centre measured from the panel's left edge: AddTopPanel has the coin at
    // 34 and the panel at 16, and half the coin is 36, so 34 − 16 + 36.
    coin.AddComponent<ui::RectTransform>(ui::RectDesc{.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .anchoredPosition = {54, 0}, .sizeDelta = {72, 72}});
    coin.AddComponent<ui::Image>("coin");
    GameObject& money = scene.CreateObject("Money", &panel);
    money.AddComponent<ui::RectTransform>(ui::RectDesc{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {60, 0}, .sizeDelta = {-140, 0}});
    auto& label = money.AddComponent<ui::Text>("600", 46.0f);
    label.align = ui::TextAlign::Left;
    label.bold = true;
    GameObject& bar = scene.CreateObject("Progress", &canvas);
    bar.AddComponent<ui::RectTransform>(ui::RectDesc{.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .anchoredPosition = {0, -180}, .sizeDelta = {480, 22}});
    bar.AddComponent<ui::Image>("progress_bar_bg");
    GameObject& fill = scene.CreateObject("ProgressFill", &bar);
    // Takes 8 off the width and 6 off the height of the bar, the same inset as in AddTopPanel.
    fill.AddComponent<ui::RectTransform>(ui::RectDesc{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-8, -6}});
    auto& amount = fill.AddComponent<ui::Image>("progress_bar_fill");
    amount.fillMethod = ui::FillMethod::Horizontal;
    amount.fillAmount = 0.6f;
    GameObject& fight = scene.CreateObject("FightButton", &canvas);
    fight.AddComponent<ui::RectTransform>(ui::RectDesc{.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0}, .anchoredPosition = {0, 60}, .sizeDelta = {420, 150}});
    fight.AddComponent<ui::Image>("button_orange");
    fight.AddComponent<ui::Button>();
    GameObject& caption = scene.CreateObject("FightLabel", &fight);
    // Spans the whole button with no size change, so the caption follows the button if that is
    // moved or resized.
    caption.AddComponent<ui::RectTransform>(ui::RectDesc{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    caption.AddComponent<ui::Text>("FIGHT!", 72.0f).bold = true;
}

}  // namespace

void BuildSampleScene(Scene& scene) {
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.GetTransform().SetLocalPosition(kCameraAt);
    // LookRotation takes a direction, so the camera position is subtracted from the point looked
    // at, half a metre above the board's middle.
    camera.GetTransform().SetLocalRotation(math::LookRotation(glm::vec3(0.0f, 0.5f, 0.0f) - kCameraAt));
    // The same angle as kFieldOfView in the hand-filled samples; change both to keep their views
    // alike.
    camera.AddComponent<camera::Camera>().fieldOfViewDegrees = 50.0f;
    AddBoard(scene);
    AddHud(scene);
}

}  // namespace ember::render
