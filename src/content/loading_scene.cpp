/*
 * Assembles the loading scene on one canvas: a plain backdrop, the intro clip over it, then the
 * progress and version labels. The labels and the video player are created first because the
 * components that drive them take their addresses. A tap on the clip goes through a button to the
 * loading screen, which skips the intro.
 */
#include "content/loading_scene.h"

#include "core/game_version.h"
#include "core/loading_screen.h"
#include "core/social_sdk_manager.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/ui_elements.h"

namespace ember::content {
namespace {

// The label starts blank; its text comes later from the component that is handed its address.
ui::Text& AddLabel(Scene& scene, GameObject& parent, std::string name, ui::RectDesc rect, float fontSize) {
    GameObject& object = scene.CreateObject(std::move(name), &parent);
    object.AddComponent<ui::RectTransform>(rect);
    return object.AddComponent<ui::Text>("", fontSize);
}

void BuildLoadingScreen(Scene& scene, const VideoClipDesc& intro) {
    GameObject& canvas = scene.CreateObject("LoadingCanvas");
    canvas.AddComponent<ui::RectTransform>();
    canvas.AddComponent<ui::Canvas>();

    GameObject& backdrop = scene.CreateObject("Backdrop", &canvas);
    backdrop.AddComponent<ui::RectTransform>(ui::RectDesc{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    backdrop.AddComponent<ui::Image>("loading_backdrop", glm::vec4(0.08f, 0.05f, 0.12f, 1.0f));

    GameObject& introObject = scene.CreateObject("IntroVideo", &canvas);
    introObject.AddComponent<ui::RectTransform>(ui::RectDesc{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    introObject.AddComponent<ui::Image>("intro_logo");
    auto& player = introObject.AddComponent<VideoPlayer>(intro);

    ui::Text& progress = AddLabel(scene, canvas, "progressText",
                                  {.anchorMin = {0.5f, 0.12f}, .anchorMax = {0.5f, 0.12f}, .sizeDelta = {400, 80}}, 48);
    // Anchor and pivot are both the bottom right corner, so the offset leaves a margin of 16 units
    // on either side.
    ui::Text& version = AddLabel(scene, canvas, "versionText",
                                 {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .pivot = {1, 0},
                                  .anchoredPosition = {-16, 16}, .sizeDelta = {240, 40}}, 24);
    version.align = ui::TextAlign::Right;
    canvas.AddComponent<core::GameVersion>(&version);
    auto& screen = canvas.AddComponent<core::LoadingScreen>(&progress, kGameSceneName, &player);
    // The clip fills the screen and the labels let the pointer through: a tap anywhere lands here.
    introObject.AddComponent<ui::Button>().AddListener([&screen] { screen.SkipIntro(); });

    // A root object of its own, not a child of the canvas.
    scene.CreateObject("SocialSdk").AddComponent<core::SocialSdkManager>();
}

}  // namespace

// The clip is captured by value, since the recipe may run after the caller's argument is gone.
SceneRecipe LoadingSceneRecipe(const VideoClipDesc& intro) {
    return {kLoadingSceneName, {[intro](Scene& scene) { BuildLoadingScreen(scene, intro); }}};
}

}  // namespace ember::content
