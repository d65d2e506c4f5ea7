#include "content/tutorial_objects.h"

#include <cmath>
#include <string_view>

#include "content/hud_parts.h"
#include "merge/tutorial_controller.h"
#include "merge/tutorial_merge_hand.h"
#include "ui/hand_motion.h"
#include "ui/ui_controller.h"

namespace ember::content {
namespace {

constexpr glm::vec2 kHandSize{130, 130};          // canvas units
// The sprite's fingertip, as a pivot: a little left of the middle, at the top edge.
constexpr glm::vec2 kFingertip{0.45f, 1.0f};
constexpr float kHandTilt = 22.0f;                // degrees counter-clockwise: a right hand reaching up and left
constexpr float kTapDistance = 34.0f;             // canvas units the hand lifts off its target
constexpr float kTapSeconds = 0.9f;
constexpr float kSwipeDistance = 180.0f;          // canvas units of the battle hint's side-to-side swipe
constexpr float kSwipeSeconds = 1.6f;
constexpr float kDegreesToRadians = 0.0174532925f;

// Direction from the fingertip to the wrist of a hand tilted `degrees` counter-clockwise.
glm::vec2 WristDirection(float degrees) {
    const float a = degrees * kDegreesToRadians;
    return {std::sin(a), -std::cos(a)};
}

// A hand whose fingertip sits at `at` in `parent`, moving by `motion` and back (none: still).
GameObject& Hand(Scene& scene, const char* name, GameObject& parent, ui::RectDesc at, glm::vec2 motion,
                 float period) {
    at.sizeDelta = {0, 0};  // a point: the fingertip
    GameObject& hand = Element(scene, name, parent, at);
    ui::Image& picture = Picture(scene, "handPicture", hand,
                                 {.pivot = kFingertip, .sizeDelta = kHandSize, .rotationDegrees = kHandTilt}, "hand_pointer");
    auto& rect = *picture.Object().GetComponent<ui::RectTransform>();
    if (period > 0.0f) picture.Object().AddComponent<ui::HandMotion>(rect, motion, period);
    hand.SetActive(false);
    return hand;
}

// A hand tapping the middle of a button, drawn over the button and its labels.
GameObject* TappingHandOn(Scene& scene, const char* name, GameObject* button) {
    if (button == nullptr) return nullptr;
    return &Hand(scene, name, *button, {.anchorMin = {0.7f, 0.55f}, .anchorMax = {0.7f, 0.55f}},
                 WristDirection(kHandTilt) * kTapDistance, kTapSeconds);
}

// Searches the whole tree under `root`: the lobby's buttons sit at various depths.
GameObject* FindUnder(GameObject& root, std::string_view name) {
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        GameObject& child = root.Child(i);
        if (child.Name() == name) return &child;
        if (GameObject* found = FindUnder(child, name)) return found;
    }
    return nullptr;
}

ui::Button* ButtonUnder(GameObject& root, std::string_view name) {
    GameObject* object = FindUnder(root, name);
    return object != nullptr ? object->GetComponent<ui::Button>() : nullptr;
}

// The merge hand glides over the board, so it lies with the board's badges: under every button
// and panel of the lobby.
merge::TutorialMergeHand& BuildMergeHand(Scene& scene, GameObject& lobby) {
    GameObject* layer = FindUnder(lobby, "levelBadges");
    GameObject& hand = Hand(scene, "mergeHand", layer != nullptr ? *layer : lobby,
                            {.anchorMin = {0, 0}, .anchorMax = {0, 0}}, {0, 0}, 0.0f);
    auto& glide = hand.AddComponent<merge::TutorialMergeHand>();
    glide.speed = kMergeHandSpeed;
    glide.tr = hand.GetComponent<ui::RectTransform>();
    return glide;
}

// Over the stick, where the thumb would go, and shown and hidden with it.
void BuildBattleHint(Scene& scene, GameObject& joystick, ui::UIController& screens) {
    GameObject& hint = Element(scene, "tutorialHand", joystick,
                               {.anchorMin = {0.5f, 0.17f}, .anchorMax = {0.5f, 0.17f}, .sizeDelta = {520, 300}});
    Label(scene, "hintText", hint, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .anchoredPosition = {0, -10},
                                    .sizeDelta = {520, 60}}, "HOLD AND DRAG TO MOVE", 40.0f);
    GameObject& hand = Hand(scene, "hintHand", hint, {.anchoredPosition = {-kSwipeDistance * 0.5f, 0}},
                            {kSwipeDistance, 0}, kSwipeSeconds);
    hand.SetActive(true);  // the hint as a whole is what shows and hides
    hint.SetActive(false);
    screens.battleHint.tutorialHand = &hint;
    screens.battleHint.timeToShowTutorial = kBattleHintDelay;
}

}  // namespace

void BuildTutorial(Scene& scene, GameObject& lobby, GameObject& joystick, ui::UIController& screens) {
    merge::TutorialMergeHand& mergeHand = BuildMergeHand(scene, lobby);
    auto& tutorial = scene.CreateObject("TutorialController").AddComponent<merge::TutorialController>(&mergeHand);
    tutorial.startFightBtn = ButtonUnder(lobby, "startFightBtn");
    tutorial.collectionBtn = ButtonUnder(lobby, "collectionBtn");
    tutorial.settingsBtn = ButtonUnder(lobby, "settingsBtn");
    tutorial.buyMonsterBtn = ButtonUnder(lobby, "buyMonsterBtn");
    tutorial.buyDragonBtn = ButtonUnder(lobby, "buyDragonBtn");
    tutorial.buyDragonHand = TappingHandOn(scene, "buyDragonHand", FindUnder(lobby, "buyDragonBtn"));
    tutorial.startFightHand = TappingHandOn(scene, "startFightHand", FindUnder(lobby, "startFightBtn"));
    BuildBattleHint(scene, joystick, screens);
}

}  // namespace ember::content
