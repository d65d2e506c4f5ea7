#pragma once
// Draws a FrameDraw with OpenGL: lit opaque meshes with depth test and frustum culling, the
// ground's decals (soft blob shadows, then flat transparent models such as zone rings), a
// back-to-front transparent pass (effects, the circle wall), camera-facing particles, then the UI
// (a draw per run of sprites of one sheet or of text). An on-demand sprite sheet gets its texture
// in the first frame that draws one of its sprites, before that frame's UI, and loses it once
// none has been drawn for kSheetKeepFrames frames (AdvanceFrame counts them). Meshes are drawn
// instanced: one draw per model part for all of a model's copies in a pass, so a hundred units of
// a few kinds cost a few dozen draws, not a thousand. Needs the window's GL context current for its whole life.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/frame_draw.h"
#include "platform/render/frustum.h"
#include "platform/render/glyph_atlas.h"
#include "platform/render/model_library.h"
#include "platform/render/pose.h"
#include "platform/render/sheet_residency.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/ui_batch.h"

namespace ember::front {

class GlProgram;
struct MeshInstance;  // one model part's copy, as the mesh shader reads it

/// A rectangle of the drawable in pixels, origin bottom-left.
struct PixelBox {
    glm::ivec2 min{0};
    glm::ivec2 size{0};
};

struct RenderStats {
    int meshesDrawn = 0;
    int meshesCulled = 0;
    int drawCalls = 0;
    std::int64_t triangles = 0;  // over every instance
    int uiVertices = 0;
    int sheetsUploaded = 0;  // on-demand sprite sheets given a texture in this frame
};

class Renderer {
public:
    static constexpr std::size_t kDetailLevels = 3;  // the model as built, and two coarser copies

    /// Borrows the library and atlases; they must outlive the renderer. The main sprite sheet's
    /// pixels are read here only: release them afterwards if nothing else needs them (the
    /// on-demand sheets are read whenever they come back). `isGlEs` as the window says.
    Renderer(const render::ModelLibrary& models, const render::PoseLibrary& poses, const render::SpriteAtlas& sprites, render::GlyphAtlas& glyphs, bool isGlEs);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// False when a shader failed (the log has the driver's message).
    [[nodiscard]] bool IsReady() const;
    /// Draws the whole frame, or only the pixels inside `only` (the rest of the target is left as
    /// it was: a kept back buffer already shows the rest).
    void Draw(const render::FrameDraw& frame, std::optional<PixelBox> only = {});
    /// Where `next` can differ from `drawn` when the two differ in poses alone (ChangeBetween): the
    /// screen box of every mesh whose pose moved, as the culling bounds reach. Nothing when a box
    /// cannot be told (a mesh around the eye) or covers most of the screen anyway.
    [[nodiscard]] std::optional<PixelBox> PosedRegion(const render::FrameDraw& drawn, const render::FrameDraw& next) const;
    [[nodiscard]] const RenderStats& LastStats() const { return stats_; }
    /// Ends one of the window's frames, drawn or not: drops the textures of on-demand sprite
    /// sheets that have gone undrawn too long.
    void AdvanceFrame();
    [[nodiscard]] bool IsSheetResident(std::size_t sheet) const;

private:
    struct GpuModel;
    struct SortedDraw {
        const render::MeshDraw* draw;
        float depth;
    };
    // Where one copy of a model goes: its world matrix, tint and pose.
    struct Placement {
        glm::mat4 world;
        glm::vec4 tint;
        const render::PoseDraw* pose;
    };
    // Copies of one model drawn together: `count` instances per part from `first` (part-major).
    struct ModelLevel {
        render::ModelId model;
        std::size_t level;
    };
    struct Batch {
        const render::Model* model;
        GpuModel* gpu;
        std::size_t level;
        std::size_t first;
        std::size_t count;
    };
    static constexpr int kOpaqueList = 0, kGroundList = 1;

    GpuModel* Upload(render::ModelId id);
    void PlanMeshes(const render::FrameDraw& frame);
    void AddShadow(const render::MeshDraw& draw, const render::Model& model, const render::Model& shadow);
    [[nodiscard]] std::size_t DetailLevelFor(const glm::mat4& world, const render::Model& model) const;
    void Wait(ModelLevel key, const Placement& placement, int list);
    void FlushWaiting(int list, std::vector<Batch>& into);
    void AddBatch(ModelLevel key, std::span<const Placement> placements, std::vector<Batch>& into);
    void DrawBatches(const std::vector<Batch>& batches);
    void DrawParticles(const render::FrameDraw& frame);
    void UploadNewGlyphs();
    void DrawUi(const render::FrameDraw& frame);
    void MakeDrawnSheetsResident();
    void SetFrameUniforms(const render::FrameDraw& frame);
    bool IsVisible(const glm::mat4& world, const render::Model& model) const;
    [[nodiscard]] std::optional<PixelBox> ScreenBox(const render::MeshDraw& draw, const glm::mat4& viewProjection, glm::ivec2 viewport) const;

    const render::ModelLibrary& models_;
    const render::PoseLibrary& poses_;  // borrowed, like the models
    const render::SpriteAtlas& sprites_;
    render::GlyphAtlas& glyphs_;
    std::unique_ptr<GlProgram> meshProgram_, particleProgram_, uiSpriteProgram_, uiTextProgram_;
    std::vector<std::unique_ptr<GpuModel>> gpuModels_;  // by model id − 1
    std::vector<unsigned> sheetTextures_;  // by sprite sheet; 0 while an on-demand one has none
    render::SheetResidency residency_;     // of the on-demand sheets
    unsigned glyphTexture_ = 0;
    unsigned particleVao_ = 0, particleVbo_ = 0;
    unsigned uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
    render::ModelId shadowModel_;
    render::UiBatch uiBatch_;
    unsigned instanceVbo_ = 0;
    std::vector<MeshInstance> instances_;  // this frame's, uploaded once before the passes
    std::vector<Batch> opaqueBatches_, groundBatches_, transparentBatches_;
    // Per list, by (model id − 1) × kDetailLevels + level; and the keys in first-seen order.
    std::array<std::vector<std::vector<Placement>>, 2> waitingByModel_;
    std::array<std::vector<ModelLevel>, 2> waitingOrder_;
    std::vector<Placement> shadowPlacements_, placementScratch_;
    std::vector<glm::mat4> poseScratch_;
    std::vector<SortedDraw> sortScratch_;
    glm::mat4 viewProjection_{1.0f};
    render::Frustum frustum_{glm::mat4(1.0f)};
    glm::vec3 cameraPosition_{0.0f};
    float projectionScale_ = 1.0f;  // pixels on screen per metre at one metre's depth, vertically
    RenderStats stats_;
};

}  // namespace ember::front
