/*
 * Fills a FrameDraw in three passes: the camera, a walk over the object trees of both scenes, and
 * a walk over the root canvases. The camera goes first because a scene light met in the second
 * pass overwrites the clear colour it set; with no camera that second pass is skipped, while the
 * UI is still built. Both walks recurse from parent to child and hand down what the children are
 * placed by, a world matrix in one and a resolved rectangle in the other. Draws are appended in
 * visiting order, so a parent's come before its children's.
 */
#include "platform/render/scene_frame.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/anim/animation_controller.h"
#include "platform/camera/camera.h"
#include "platform/render/particle_looks.h"
#include "platform/render/video_frame.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_hit_test.h"
#include "platform/video/video_player.h"
#include "platform/visual/mesh_renderer.h"
#include "platform/visual/particle_effect.h"
#include "platform/render/scene_light.h"

namespace ember::render {
namespace {

// FNV-1a: a seed that stays the same for an object from run to run, so its sparks do too.
std::uint32_t NameSeed(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // change the seed between platforms. The product wraps modulo 2^32, as the hash needs.
    for (char c : name) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return hash;
}

void SetCamera(Runtime& runtime, CameraDraw& camera, bool& hasCamera) {
    // Starting from a fresh CameraDraw keeps last frame's matrices from surviving into a frame
    // that has no main camera.
    camera = CameraDraw{};
    camera.viewport = runtime.ScreenSize();
    const camera::Camera* main = camera::Camera::Main(runtime);
    hasCamera = main != nullptr;
    if (!hasCamera) {
        camera.clearColour = kNoCameraClearColour;
        return;
    }
    const camera::CameraView view = main->View();
    camera.view = camera::ViewMatrix(view);
    camera.projection = camera::ProjectionMatrix(view);
    camera.clearColour = glm::vec3(main->clearColor);
}

class WorldWalk {
public:
    WorldWalk(const ModelLibrary& models, const ParticleLookLibrary& looks, FrameDraw& frame)
        : models_(models), looks_(looks), frame_(frame) {}

    // Depth first, skipping inactive subtrees; world matrices are carried down, not rebuilt per object.
    void Visit(GameObject& object, const glm::mat4& parentWorld) {
        if (!object.ActiveSelf()) return;
        // Parent on the left: a point goes through the object's own transform first, then its
        // ancestors'.
        const glm::mat4 world = parentWorld * object.GetTransform().LocalMatrix();
        for (const auto& component : object.Components()) {
            if (const auto* mesh = dynamic_cast<const MeshRenderer*>(component.get())) AddMesh(object, *mesh, world);
            else if (const auto* effect = dynamic_cast<const ParticleEffect*>(component.get())) AddEffect(object, *effect, world);
            else if (const auto* light = dynamic_cast<const SceneLight*>(component.get())) TakeLight(*light);
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) Visit(object.Child(i), world);
    }

private:
    void AddMesh(const GameObject& object, const MeshRenderer& mesh, const glm::mat4& world) {
        // Hidden and unnamed meshes leave before the lookup, so a name that is missing from the
        // library goes unreported while its mesh is hidden.
        if (!mesh.IsVisible() || mesh.Mesh().empty()) return;
        const ModelId model = models_.Require(mesh.Mesh());
        if (!model.IsValid()) return;
        MeshDraw draw;
        draw.model = model;
        draw.world = world;
        draw.tint = mesh.GetMaterial().color;
        draw.isTransparent = mesh.transparent;
        draw.castsBlobShadow = mesh.castsShadow;
        if (const auto* animation = object.GetComponent<anim::AnimationController>()) {
            // The frame gets its own copy of the state name, so the pose does not depend on the
            // controller's string after the walk.
            draw.pose = {std::string(animation->CurrentState()), animation->NormalizedTime()};
        }
        frame_.meshes.push_back(std::move(draw));
    }

    // The first active light wins, so a stray second one cannot flicker the scene between frames.
    void TakeLight(const SceneLight& light) {
        // The flag is set only by a light that is active and enabled, so a disabled one met
        // earlier does not block a later one.
        if (hasLight_ || !light.IsActiveAndEnabled()) return;
        hasLight_ = true;
        frame_.light = light.desc.light;
        // Replaces the main camera's clear colour, which SetCamera has already written; run the
        // other way round, the sky would be lost.
        frame_.camera.clearColour = light.desc.skyColour;
    }

    void AddEffect(const GameObject& object, const ParticleEffect& effect, const glm::mat4& world) {
        if (!effect.IsActiveAndEnabled() || !effect.IsPlaying()) return;
        const ParticleEffectDesc& desc = effect.Desc();
        const EffectState state{.look = desc.look,
                                .age = effect.Age(),
                                .emissionEnd = effect.EmissionEndAge(),
                                .lifetime = desc.startLifetime,
                                .colour = desc.color,
                                .seed = NameSeed(object.Name())};
        // Column 3 of the world matrix is the object's world position. Its rotation and scale are
        // not passed on, so turning or scaling the object changes its particles only where that
        // moves its origin.
        AddEffectParticles(looks_, state, glm::vec3(world[3]), frame_.particles);
    }

    const ModelLibrary& models_;
    const ParticleLookLibrary& looks_;
    FrameDraw& frame_;
    bool hasLight_ = false;
};

struct ScreenBox {
    glm::vec2 min, size;
};

// The upright box around the four corners, which need not be upright themselves: a 100 by 100
// rectangle turned 45 degrees gives a box about 141 on each side.
ScreenBox BoundsOf(const ui::ResolvedRect& rect) {
    const auto corners = rect.Corners();
    glm::vec2 low = corners[0], high = corners[0];
    for (const glm::vec2& corner : corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    return {low, high - low};
}

FillMethod FillOf(ui::FillMethod method) {
    switch (method) {
        case ui::FillMethod::Vertical: return FillMethod::Vertical;
        case ui::FillMethod::Radial360: return FillMethod::Radial;
        // None shares Horizontal's result because AddImage gives such an image a fill of 1, which
        // covers the whole quad in any direction.
        case ui::FillMethod::None:
        case ui::FillMethod::Horizontal: break;
    }
    return FillMethod::Horizontal;
}

TextAlign AlignOf(ui::TextAlign align) {
    switch (align) {
        case ui::TextAlign::Left: return TextAlign::Left;
        case ui::TextAlign::Right: return TextAlign::Right;
        case ui::TextAlign::Centre: break;
    }
    return TextAlign::Centre;
}

class UiWalk {
public:
    UiWalk(glm::vec2 screen, VideoPainter painter, std::vector<UiItem>& out) : screen_(screen), painter_(painter), out_(out) {}

    // `above` is the resolved rectangle of the nearest RectTransform above, as RectTransform::Resolve
    // finds it, carried down so every element is placed once per frame.
    void Visit(const GameObject& object, const ui::ResolvedRect& above) {
        if (!object.ActiveSelf()) return;
        ui::ResolvedRect rect = above;
        // An object without a RectTransform draws no Image or Text of its own, but its children
        // are still visited and placed against the rectangle from above.
        if (const auto* layout = object.GetComponent<ui::RectTransform>()) {
            const auto* canvas = object.GetComponent<ui::Canvas>();
            // A Canvas takes its rectangle from the screen and its scaler, ignoring `above`, even
            // when it is nested in another one.
            rect = canvas != nullptr ? ui::CanvasRect(canvas->scaler, screen_) : ui::Resolve(layout->desc, above);
            AddGraphics(object, rect);
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) Visit(object.Child(i), rect);
    }

private:
    void AddGraphics(const GameObject& object, const ui::ResolvedRect& rect) {
        for (const auto& component : object.Components()) {
            if (const auto* image = dynamic_cast<const ui::Image*>(component.get())) {
                if (image->IsActiveAndEnabled()) AddImage(object, *image, rect);
            } else if (const auto* text = dynamic_cast<const ui::Text*>(component.get())) {
                if (text->IsActiveAndEnabled()) AddText(*text, rect);
            }
        }
    }

    void AddImage(const GameObject& object, const ui::Image& image, const ui::ResolvedRect& rect) {
        // A VideoPlayer takes the image over completely: when it is disabled or cannot play,
        // nothing is drawn, and the image's sprite does not show in its place.
        if (const auto* player = object.GetComponent<VideoPlayer>()) {
            // The clip's surface: its frame N, or nothing while there is no picture.
            if (!player->IsActiveAndEnabled() || !player->CanPlay()) return;
            const ScreenBox box = BoundsOf(rect);
            // The clip is placed by its upright bounds, so a rotated rectangle does not rotate the
            // picture. Only the player's opacity is clamped, before the image's alpha scales it:
            // 1.5 with an image alpha of 0.5 gives 0.5.
            AddVideoFrame(painter_,
                          {.frame = player->Frame(),
                          .framesPerSecond = player->FramesPerSecond(),
                          .min = box.min,
                          .size = box.size,
                          .alpha = std::clamp(player->targetCameraAlpha, 0.0f, 1.0f) * image.color.a},
                         out_);
            return;
        }
        UiQuad quad;
        const auto corners = rect.Corners();  // bottom-left, top-left, top-right, bottom-right
        // The quad goes round the other way: bottom-left, bottom-right, top-right, top-left. So
        // corners 1 and 3 trade places, and copying them straight across would mirror the sprite
        // along a diagonal.
        quad.corners[0] = corners[0];
        quad.corners[1] = corners[3];
        quad.corners[2] = corners[2];
        quad.corners[3] = corners[1];
        quad.sprite = image.sprite.empty() ? "white" : image.sprite;
        quad.colour = image.color;
        // The control is looked up on the image's own object, so images on its children keep their
        // colour when it is disabled.
        if (const auto* control = object.GetComponent<ui::Selectable>(); control != nullptr && !control->interactable) {
            quad.colour *= control->disabledTint;
        }
        // With no fill method the stored fillAmount is ignored, so a leftover 0.3 still draws the
        // whole image.
        quad.fill = image.fillMethod == ui::FillMethod::None ? 1.0f : image.fillAmount;
        quad.fillMethod = FillOf(image.fillMethod);
        out_.push_back(std::move(quad));
    }

    void AddText(const ui::Text& text, const ui::ResolvedRect& rect) {
        if (text.text.empty()) return;
        const ScreenBox box = BoundsOf(rect);
        UiText label;
        label.text = text.text;
        label.position = box.min;
        label.size = box.size;
        // A mirrored rectangle has a negative scale, and a font size must stay positive: size 20
        // at a scale of 0.5 or -0.5 gives 10 px.
        label.fontSizePx = text.fontSize * std::abs(rect.scale.y);
        label.colour = text.color;
        label.align = AlignOf(text.align);
        label.verticalAlign = TextVAlign::Middle;
        label.isBold = text.bold;
        label.wraps = true;  // a label keeps to its box, as the layout drew it
        out_.push_back(std::move(label));
    }

    glm::vec2 screen_;
    VideoPainter painter_;
    std::vector<UiItem>& out_;
};

}  // namespace

void BuildSceneFrame(Runtime& runtime, const ModelLibrary& models, const ArtRegistries& art, FrameDraw& frame) {
    frame.meshes.clear();
    frame.particles.clear();
    frame.ui.clear();
    // Back to the default light each frame, or the light of a place no longer shown would linger
    // once no SceneLight is active.
    frame.light = LightDraw{};
    bool hasCamera = false;
    SetCamera(runtime, frame.camera, hasCamera);
    if (hasCamera) {  // without a camera there is no 3D view to put meshes in
        // One walk serves both scenes because it remembers whether a light was taken; a walk for
        // each would let the persistent scene's light replace the active scene's.
        WorldWalk world(models, art.particleLooks, frame);
        for (Scene* scene : {&runtime.ActiveScene(), &runtime.PersistentScene()}) {
            for (GameObject* root : scene->RootObjects()) world.Visit(*root, glm::mat4(1.0f));
        }
    }
    const glm::vec2 screen(runtime.ScreenSize());
    UiWalk ui(screen, art.videoPainter, frame.ui);
    for (const ui::Canvas* canvas : ui::RootCanvasesInDrawOrder(runtime)) ui.Visit(canvas->Object(), ui::ScreenRect(screen));
}

}  // namespace ember::render
