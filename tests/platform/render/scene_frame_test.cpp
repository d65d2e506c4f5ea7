/*
 * Checks how a running scene is flattened into a FrameDraw, the plain list of things to draw. Each
 * test sets up a world with objects and components, steps it if time matters, calls
 * BuildSceneFrame and reads the camera, light, meshes, UI items and particles from the result. The
 * expected values come from the components themselves or from sums done by hand. A frame may be
 * used again for a later build, which replaces what it held.
 */
#include "platform/render/scene_frame.h"

#include <gtest/gtest.h>

#include "platform/anim/animation_controller.h"
#include "platform/camera/camera.h"
#include "platform/log/log.h"
#include "platform/render/video_frame.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/ui_elements.h"
#include "platform/video/video_player.h"
#include "platform/visual/mesh_renderer.h"
#include "platform/visual/particle_effect.h"
#include "platform/render/scene_light.h"
#include "support/test_world.h"

namespace ember::render {
namespace {

using testing::TestWorld;

const ArtRegistries kNoArt;  // the built-in sparks and no video painter

// The models have names but no parts, which is enough here: the builder has to find a model by
// name, and nothing is drawn.
ModelLibrary SmallLibrary() {
    ModelLibrary library;
    for (const char* name : {"Box", "Ball"}) {
        Model model;
        model.name = name;
        library.Add(std::move(model));
    }
    return library;
}

// The clear colour is the one the tests look for when no light gives the sky its own.
GameObject& AddCamera(Scene& scene, glm::vec3 at) {
    GameObject& object = scene.CreateObject("Main Camera");
    object.GetTransform().SetLocalPosition(at);
    object.AddComponent<camera::Camera>().clearColor = {0.2f, 0.3f, 0.4f, 1.0f};
    return object;
}

// The pointers lead into frame.ui and keep its drawing order. They hold only while the frame lives
// and is not built again.
std::vector<const UiQuad*> Quads(const FrameDraw& frame) {
    std::vector<const UiQuad*> quads;
    for (const UiItem& item : frame.ui) {
        if (const auto* quad = std::get_if<UiQuad>(&item)) quads.push_back(quad);
    }
    return quads;
}

// Same lifetime rule as Quads: the pointers are good until the frame is changed or destroyed.
std::vector<const UiText*> Texts(const FrameDraw& frame) {
    std::vector<const UiText*> texts;
    for (const UiItem& item : frame.ui) {
        if (const auto* text = std::get_if<UiText>(&item)) texts.push_back(text);
    }
    return texts;
}

GameObject& AddCanvas(Scene& scene, const char* name, int sortOrder) {
    GameObject& canvas = scene.CreateObject(name);
    canvas.AddComponent<ui::RectTransform>();
    canvas.AddComponent<ui::Canvas>(ui::CanvasScalerDesc{}, sortOrder);
    return canvas;
}

// The object takes the sprite's name and hangs under the parent, so the order of calls sets the
// order of siblings. The image is returned, and its object is reached through Object().
ui::Image& AddImage(Scene& scene, GameObject& parent, const char* sprite, ui::RectDesc rect = {}) {
    GameObject& object = scene.CreateObject(sprite, &parent);
    object.AddComponent<ui::RectTransform>(rect);
    return object.AddComponent<ui::Image>(sprite);
}

TEST(SceneFrame, WithoutAMainCameraThereIsNoWorldOnlyTheUi) {
    TestWorld world;
    world.GetRuntime().SetScreenSize({600, 900});
    // A mesh that would be drawn if there were a camera, so the empty mesh list below is down to
    // the camera alone.
    world.GetScene().CreateObject("Crate").AddComponent<MeshRenderer>("Box");
    AddImage(world.GetScene(), AddCanvas(world.GetScene(), "Canvas", 0), "panel");
    const ModelLibrary models = SmallLibrary();
    FrameDraw frame;
    BuildSceneFrame(world.GetRuntime(), models, kNoArt, frame);
    EXPECT_TRUE(frame.meshes.empty());
    EXPECT_EQ(frame.camera.clearColour, kNoCameraClearColour);
    EXPECT_EQ(frame.camera.viewport, glm::ivec2(600, 900));
    EXPECT_EQ(Quads(frame).size(), 1u);
}

TEST(SceneFrame, MeshesCarryTheirWorldPlacementMaterialFlagsAndPose) {
    TestWorld world;
    Scene& scene = world.GetScene();
    AddCamera(scene, {0, 5, -10});
    GameObject& parent = scene.CreateObject("Zone");
    // The unit's local (1, 0, 0) is doubled to (2, 0, 0), turned 90 degrees about y to (0, 0, -2)
    // and moved by the parent to (3, 0, 2). Scale, rotation and offset each leave a mark on the
    // result.
    parent.GetTransform().SetLocalPosition({3, 0, 4});
    parent.GetTransform().SetLocalScale(glm::vec3(2.0f));
    parent.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    GameObject& unit = scene.CreateObject("Unit", &parent);
    unit.GetTransform().SetLocalPosition({1, 0, 0});
    Material material;
    material.color = {1.0f, 0.5f, 0.25f, 0.8f};
    auto& mesh = unit.AddComponent<MeshRenderer>("Ball", material);
    // Both flags are set here to the values checked below, so each has to be carried over from the
    // component.
    mesh.castsShadow = false;
    mesh.transparent = true;
    auto desc = std::make_shared<anim::AnimatorDesc>();
    desc->states = {{.name = "Idle", .length = 1.0f, .loops = true}, {.name = "Attack", .length = 0.5f}};
    unit.AddComponent<anim::AnimationController>(desc).Play("Attack");
    // One step moves the animation on, without which the pose time checked below would still be 0.
    world.Frames(1);

    const ModelLibrary models = SmallLibrary();
    FrameDraw frame;
    BuildSceneFrame(world.GetRuntime(), models, kNoArt, frame);
    ASSERT_EQ(frame.meshes.size(), 1u);
    const MeshDraw& draw = frame.meshes[0];
    EXPECT_EQ(draw.model, models.Find("Ball"));
    const glm::mat4 expected = unit.GetTransform().LocalToWorld();
    // glm stores matrices by column, so the first index is the column and the second the row.
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(draw.world[c][r], expected[c][r], 1e-5f) << c << "," << r;
    }
    EXPECT_EQ(draw.tint, glm::vec4(1.0f, 0.5f, 0.25f, 0.8f));
    EXPECT_FALSE(draw.castsBlobShadow);
    EXPECT_TRUE(draw.isTransparent);
    EXPECT_EQ(draw.pose.state, "Attack");
    EXPECT_GT(draw.pose.time, 0.0f);
    EXPECT_EQ(frame.camera.clearColour, glm::vec3(0.2f, 0.3f, 0.4f));
    // The camera looks along +Z from z = −10: the unit at world z ≈ 2 is in front of it.
    const glm::vec4 eye = frame.camera.view * glm::vec4(glm::vec3(draw.world[3]), 1.0f);
    // View space looks down its negative z axis, so a point in front of the camera has a negative
    // z there.
    EXPECT_LT(eye.z, 0.0f);
}

// The places hold their light: the shown one lights the frame and colours its sky, hidden ones
// do not, and with none shown the defaults and the camera's clear colour hold.
TEST(SceneFrame, TheFirstShownPlacesLightAndSkyLightTheFrame) {
    TestWorld world;
    Scene& scene = world.GetScene();
    AddCamera(scene, {0, 5, -10});
    // Makes an object with a light and a sky of its own; the two differ between places, so a mix
    // of one's light with the other's sky would show.
    auto place = [&scene](const char* name, glm::vec3 sun, glm::vec3 sky) -> GameObject& {
        GameObject& object = scene.CreateObject(name);
        object.AddComponent<SceneLight>(SceneLightDesc{.light = {.colour = sun, .ambient = sun * 0.5f}, .skyColour = sky});
        return object;
    };
    GameObject& dusk = place("Dusk", {1.0f, 0.6f, 0.4f}, {0.5f, 0.3f, 0.3f});
    GameObject& noon = place("Noon", {1.0f, 1.0f, 0.9f}, {0.6f, 0.8f, 1.0f});
    const ModelLibrary models = SmallLibrary();
    // Shared by all the cases, so the last one, with no light shown, also proves that the light of
    // an earlier build does not linger.
    FrameDraw frame;
    struct Case {
        bool isDuskShown, isNoonShown;
        glm::vec3 sun, sky;
    };
    const Case kCases[] = {
        {false, true, {1.0f, 1.0f, 0.9f}, {0.6f, 0.8f, 1.0f}},
        {true, true, {1.0f, 0.6f, 0.4f}, {0.5f, 0.3f, 0.3f}},  // the first one met
        {false, false, LightDraw{}.colour, {0.2f, 0.3f, 0.4f}},
    };
    for (const Case& c : kCases) {
        // Both are set in every case because the objects live on from one case to the next.
        dusk.SetActive(c.isDuskShown);
        noon.SetActive(c.isNoonShown);
        BuildSceneFrame(world.GetRuntime(), models, kNoArt, frame);
        EXPECT_EQ(frame.light.colour, c.sun) << c.isDuskShown << c.isNoonShown;
        EXPECT_EQ(frame.camera.clearColour, c.sky) << c.isDuskShown << c.isNoonShown;
    }
}

TEST(SceneFrame, HiddenOrUnknownMeshesAreLeftOut) {
    struct Case {
        const char* what;
        // Gets the parent, the object and its renderer, so that a case can hide the mesh at
        // whichever level it is about.
        std::function<void(GameObject& parent, GameObject& object, MeshRenderer& mesh)> hide;
    };
    const Case kCases[] = {
        {"inactive object", [](GameObject&, GameObject& object, MeshRenderer&) { object.SetActive(false); }},
        {"inactive parent", [](GameObject& parent, GameObject&, MeshRenderer&) { parent.SetActive(false); }},
        {"disabled renderer", [](GameObject&, GameObject&, MeshRenderer& mesh) { mesh.SetEnabled(false); }},
        {"unknown model", [](GameObject&, GameObject&, MeshRenderer& mesh) { mesh.SetMesh("NoSuchModel"); }},
        {"no model name", [](GameObject&, GameObject&, MeshRenderer& mesh) { mesh.SetMesh(""); }},
    };
    const ModelLibrary models = SmallLibrary();
    for (const Case& c : kCases) {
        TestWorld world;
        AddCamera(world.GetScene(), {0, 0, -10});
        // A mesh that stays visible in every case. Finding exactly this one shows that the other
        // was skipped and that skipping it did not end the walk.
        world.GetScene().CreateObject("Shown").AddComponent<MeshRenderer>("Box");
        GameObject& parent = world.GetScene().CreateObject("Parent");
        GameObject& object = world.GetScene().CreateObject("Hidden", &parent);
        c.hide(parent, object, object.AddComponent<MeshRenderer>("Ball"));
        log::LogCapture capture;
        FrameDraw frame;
        BuildSceneFrame(world.GetRuntime(), models, kNoArt, frame);
        ASSERT_EQ(frame.meshes.size(), 1u) << c.what;
        EXPECT_EQ(frame.meshes[0].model, models.Find("Box")) << c.what;
    }
}

TEST(SceneFrame, CanvasesDrawBySortOrderThenTreeDepthFirst) {
    TestWorld world;
    Scene& scene = world.GetScene();
    // Made first but with the highest order, so drawing by creation order would put it first
    // instead of last.
    GameObject& top = AddCanvas(scene, "Top", 5);
    AddImage(scene, top, "top_a");
    GameObject& bottom = AddCanvas(scene, "Bottom", -1);
    ui::Image& panel = AddImage(scene, bottom, "panel");
    // A child of the panel, made before the panel's sibling: depth first means it comes right
    // after its parent and ahead of "bottom_b".
    AddImage(scene, panel.Object(), "panel_child");
    AddImage(scene, bottom, "bottom_b");
    AddImage(scene, bottom, "hidden_object").Object().SetActive(false);
    AddImage(scene, bottom, "disabled_image").SetEnabled(false);
    AddCanvas(scene, "Off", 0).SetActive(false);
    // The canvas is already inactive, so it is looked up with FindAny to hang an image under it.
    AddImage(scene, *scene.FindAny("Off"), "in_inactive_canvas");
    GameObject& kept = AddCanvas(scene, "Kept", -1);  // same order as Bottom: the running scene's go first
    AddImage(scene, kept, "kept_image");
    world.GetRuntime().KeepAcrossScenes(kept);

    FrameDraw frame;
    BuildSceneFrame(world.GetRuntime(), SmallLibrary(), kNoArt, frame);
    std::vector<std::string> sprites;
    for (const UiQuad* quad : Quads(frame)) sprites.push_back(quad->sprite);
    // Order -1 comes first: Bottom with its tree, then Kept. Order 5 follows with "top_a". The
    // hidden object, the disabled image and the inactive canvas's image add nothing.
    EXPECT_EQ(sprites, (std::vector<std::string>{"panel", "panel_child", "bottom_b", "kept_image", "top_a"}));
}

TEST(SceneFrame, QuadsLieOnTheResolvedRectanglesOfTheirElements) {
    TestWorld world;
    world.GetRuntime().SetScreenSize({1080, 2400});
    Scene& scene = world.GetScene();
    GameObject& canvas = AddCanvas(scene, "Canvas", 0);
    GameObject& group = scene.CreateObject("Group", &canvas);  // no rectangle of its own: children skip it
    // Anchored, offset, turned and scaled unevenly, so that a step left out when the rectangle is
    // resolved moves at least one corner.
    ui::Image& outer = AddImage(scene, group, "outer", {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1},
                                                         .anchoredPosition = {20, -30}, .sizeDelta = {300, 200},
                                                         .rotationDegrees = 15.0f, .scale = {1.5f, 0.8f}});
    // Stretches with its parent's width and turns the other way, so its corners depend on the
    // parent's rotation and scale as well as its own.
    ui::Image& inner = AddImage(scene, outer.Object(), "inner", {.anchorMin = {0, 0}, .anchorMax = {1, 0.5f}, .sizeDelta = {-10, 0},
                                                                 .rotationDegrees = -40.0f});
    inner.color = {0.1f, 0.2f, 0.3f, 0.4f};
    FrameDraw frame;
    BuildSceneFrame(world.GetRuntime(), SmallLibrary(), kNoArt, frame);
    const auto quads = Quads(frame);
    ASSERT_EQ(quads.size(), 2u);
    for (const auto& [quad, image] : {std::pair{quads[0], &outer}, std::pair{quads[1], &inner}}) {
        const auto corners = image->Object().GetComponent<ui::RectTransform>()->Resolve().Corners();
        // Swapping the second and fourth corners reverses the way round while keeping the first
        // corner where it is.
        const glm::vec2 expected[4] = {corners[0], corners[3], corners[2], corners[1]};  // counter-clockwise
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(quad->corners[i].x, expected[i].x, 1e-3f) << quad->sprite << " corner " << i;
            EXPECT_NEAR(quad->corners[i].y, expected[i].y, 1e-3f) << quad->sprite << " corner " << i;
        }
    }
    EXPECT_EQ(quads[1]->colour, inner.color);
}

TEST(SceneFrame, EdgeAnchoredControlsStayOnScreenAtEveryWindowShape) {
    // Covers tall, wide and square windows as well as a single pixel, where the smaller ratio of
    // 1/1280 shrinks a button 160 wide to 0.125 pixels.
    const glm::ivec2 kScreens[] = {{720, 1280}, {1080, 2400}, {1280, 720}, {2560, 1080}, {500, 500}, {1, 1}};
    for (const glm::ivec2 screen : kScreens) {
        TestWorld world;
        world.GetRuntime().SetScreenSize(screen);
        Scene& scene = world.GetScene();
        GameObject& canvas = AddCanvas(scene, "Canvas", 0);
        // Buttons in the four corners of the reference layout, each 160 x 120 canvas units.
        for (glm::vec2 anchor : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(1, 1)}) {
            // With the pivot equal to the anchor, the button's own corner sits on the matching
            // canvas corner and the rest reaches inwards. A pivot in the middle would push half of
            // it off the screen.
            AddImage(scene, canvas, "button_green", {.anchorMin = anchor, .anchorMax = anchor, .pivot = anchor, .sizeDelta = {160, 120}});
        }
        FrameDraw frame;
        BuildSceneFrame(world.GetRuntime(), SmallLibrary(), kNoArt, frame);
        for (const UiQuad* quad : Quads(frame)) {
            for (const glm::vec2& corner : quad->corners) {
                // The small margin on all four sides allows for rounding, as a button's edge lies
                // right on the screen's edge.
                EXPECT_GE(corner.x, -1e-3f) << screen.x << "x" << screen.y;
                EXPECT_GE(corner.y, -1e-3f) << screen.x << "x" << screen.y;
                EXPECT_LE(corner.x, static_cast<float>(screen.x) + 1e-3f) << screen.x << "x" << screen.y;
                EXPECT_LE(corner.y, static_cast<float>(screen.y) + 1e-3f) << screen.x << "x" << screen.y;
            }
        }
    }
}

TEST(SceneFrame, TextSizeIsCanvasUnitsTimesTheScaleDownToIt) {
    struct Case {
        glm::ivec2 screen;
        glm::vec2 parentScale;
        float wantPx;
    };
    // The canvas keeps the 720 x 1280 reference in view: its factor is the smaller screen ratio.
    const Case kCases[] = {{{720, 1280}, {1, 1}, 36}, {{1440, 2560}, {1, 1}, 72}, {{1440, 1280}, {1, 1}, 36},
                           {{360, 640}, {1, 1}, 18}, {{720, 1280}, {2, 0.5f}, 18}};
    // At 1440 x 1280 the ratios are 2 and 1, so the factor is 1 and the text stays at 36. With a
    // parent scale of (2, 0.5) the size follows the vertical scale: 36 x 0.5 = 18, not 72.
    for (const Case& c : kCases) {
        TestWorld world;
        world.GetRuntime().SetScreenSize(c.screen);
        Scene& scene = world.GetScene();
        GameObject& canvas = AddCanvas(scene, "Canvas", 0);
        GameObject& parent = scene.CreateObject("Parent", &canvas);
        parent.AddComponent<ui::RectTransform>(ui::RectDesc{.scale = c.parentScale});
        GameObject& label = scene.CreateObject("Label", &parent);
        label.AddComponent<ui::RectTransform>(ui::RectDesc{.sizeDelta = {200, 50}});
        auto& text = label.AddComponent<ui::Text>("Level 3", 36.0f);
        text.align = ui::TextAlign::Right;
        text.bold = true;
        FrameDraw frame;
        BuildSceneFrame(world.GetRuntime(), SmallLibrary(), kNoArt, frame);
        const auto texts = Texts(frame);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_FLOAT_EQ(texts[0]->fontSizePx, c.wantPx) << c.screen.x << "x" << c.screen.y;
        const ui::ResolvedRect rect = label.GetComponent<ui::RectTransform>()->Resolve();
        // Width and left edge are compared in screen pixels: the resolved rectangle is in unscaled
        // units, so its width is multiplied by its scale and its corner taken through ToScreen.
        EXPECT_NEAR(texts[0]->size.x, rect.Size().x * rect.scale.x, 1e-3f);
        EXPECT_NEAR(texts[0]->position.x, rect.ToScreen(rect.min).x, 1e-3f);
        EXPECT_EQ(texts[0]->align, TextAlign::Right);
        EXPECT_TRUE(texts[0]->isBold);
    }
}

TEST(SceneFrame, ImageFillsBecomeQuadFills) {
    struct Case {
        ui::FillMethod method;
        float amount;
        FillMethod wantMethod;
        float wantFill;
    };
    // The amount is 0.3 here too but must be ignored, giving a fill of 1. The horizontal method
    // wanted is then only a label, since a full quad looks the same either way.
    const Case kCases[] = {{ui::FillMethod::None, 0.3f, FillMethod::Horizontal, 1.0f},  // no fill method shows it whole
                           {ui::FillMethod::Horizontal, 0.3f, FillMethod::Horizontal, 0.3f},
                           {ui::FillMethod::Vertical, 0.6f, FillMethod::Vertical, 0.6f},
                           {ui::FillMethod::Radial360, 0.25f, FillMethod::Radial, 0.25f}};
    for (const Case& c : kCases) {
        TestWorld world;
        ui::Image& image = AddImage(world.GetScene(), AddCanvas(world.GetScene(), "Canvas", 0), "progress_bar_fill");
        image.fillMethod = c.method;
        image.fillAmount = c.amount;
        FrameDraw frame;
        BuildSceneFrame(world.GetRuntime(), SmallLibrary(), kNoArt, frame);
        const auto quads = Quads(frame);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0]->fillMethod, c.wantMethod) << static_cast<int>(c.method);
        EXPECT_FLOAT_EQ(quads[0]->fill, c.wantFill) << static_cast<int>(c.method);
    }
}

// A clip that shows one quad, "clip_frame", while it has any opacity.
void PaintTestClip(const VideoFrame& frame, std::vector<UiItem>& out) {
    // Written as a negated comparison so that an alpha that is not a number also paints nothing.
    if (!(frame.alpha > 0.0f)) return;
    UiQuad quad;
    quad.sprite = "clip_frame";
    out.push_back(quad);
}

TEST(SceneFrame, AnImageWithAVideoPlayerShowsItsClipAtItsOpacity) {
    // The painter is handed in through the registries, so the builder calls it in place of drawing
    // the sprite.
    ArtRegistries art;
    art.videoPainter = PaintTestClip;
    struct Case {
        const char* what;
        VideoClipDesc clip;
        float alpha;
        bool isShown;
    };
    const Case kCases[] = {{"playing, faded in", {}, 1.0f, true},
                           {"playing, not faded in yet", {}, 0.0f, false},
                           {"a clip that cannot play", {.fails = true}, 1.0f, false},
                           {"a clip of no frames", {.frameCount = 0}, 1.0f, false}};
    for (const Case& c : kCases) {
        TestWorld world;
        Scene& scene = world.GetScene();
        // Anchored to opposite corners with no size of its own, the image covers the whole canvas.
        ui::Image& surface = AddImage(scene, AddCanvas(scene, "Canvas", 0), "surface", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
        auto& player = surface.Object().AddComponent<VideoPlayer>(c.clip);
        // Gives the player 45 frames to start its clip, or to fail, before the frame is built.
        world.Frames(45);
        // Set after the steps and just before the build, so the frame has to use the current
        // value.
        player.targetCameraAlpha = c.alpha;
        FrameDraw frame;
        BuildSceneFrame(world.GetRuntime(), SmallLibrary(), art, frame);
        bool hasSurfaceSprite = false, hasClip = false;
        for (const UiQuad* quad : Quads(frame)) {
            hasSurfaceSprite |= quad->sprite == "surface";
            hasClip |= quad->sprite == "clip_frame";
        }
        // This holds even for a clip that fails or has no frames: the sprite does not come back,
        // and the surface shows nothing.
        EXPECT_FALSE(hasSurfaceSprite) << c.what;  // the clip stands in for the image's sprite
        EXPECT_EQ(hasClip, c.isShown) << c.what;
    }
}

TEST(SceneFrame, PlayingEffectsEmitAtTheirObjectAndStopWhenLivedOut) {
    TestWorld world;
    AddCamera(world.GetScene(), {0, 0, -10});
    GameObject& object = world.GetScene().CreateObject("Hit");
    object.GetTransform().SetLocalPosition({4, 1, 2});
    // Emission lasts 0.2 s and a puff lives 0.3 s, so the last one is gone 0.5 s after Play.
    auto& effect = object.AddComponent<ParticleEffect>(ParticleEffectDesc{.look = "sparks", .duration = 0.2f, .startLifetime = 0.3f});
    const ModelLibrary models = SmallLibrary();
    FrameDraw frame;
    BuildSceneFrame(world.GetRuntime(), models, kNoArt, frame);
    EXPECT_TRUE(frame.particles.empty());  // not played yet

    effect.Play();
    world.Frames(6);  // 0.1 s
    BuildSceneFrame(world.GetRuntime(), models, kNoArt, frame);
    ASSERT_FALSE(frame.particles.empty());
    for (const ParticleDraw& puff : frame.particles) {
        // The distance can be at most about 0.3 m, so the limit of 1 m is loose. It still fails if
        // puffs are placed at the world's origin, which is more than 4 m away.
        EXPECT_LT(glm::length(puff.position - glm::vec3(4, 1, 2)), 1.0f);  // 3 m/s for at most 0.1 s
    }
    // Together with the 0.1 s already run this makes 0.6 s. The same frame is built again, so its
    // earlier puffs have to be cleared too.
    world.Seconds(0.5);  // past 0.2 s of emission and 0.3 s of life
    BuildSceneFrame(world.GetRuntime(), models, kNoArt, frame);
    EXPECT_TRUE(frame.particles.empty());
}

}  // namespace
}  // namespace ember::render
