#pragma once
// Draws a FrameDraw with OpenGL: lit opaque meshes with depth test and frustum culling, soft blob
// shadows, a back-to-front transparent pass (effects, the circle wall), camera-facing particles,
// then the UI in one batch. Needs the window's GL context current for its whole life.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/frame_draw.h"
#include "platform/render/frustum.h"
#include "platform/render/glyph_atlas.h"
#include "platform/render/model_library.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/ui_batch.h"

namespace ember::front {

class GlProgram;

struct RenderStats {
    int meshesDrawn = 0;
    int meshesCulled = 0;
    int drawCalls = 0;
    std::int64_t triangles = 0;
    int uiVertices = 0;
};

class Renderer {
public:
    /// Borrows the library and atlases; they must outlive the renderer. `isGlEs` as the window says.
    Renderer(const render::ModelLibrary& models, const render::SpriteAtlas& sprites, render::GlyphAtlas& glyphs, bool isGlEs);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// False when a shader failed (the log has the driver's message).
    [[nodiscard]] bool IsReady() const;
    void Draw(const render::FrameDraw& frame);
    [[nodiscard]] const RenderStats& LastStats() const { return stats_; }

private:
    struct GpuModel;
    struct SortedDraw {
        const render::MeshDraw* draw;
        float depth;
    };

    GpuModel* Upload(render::ModelId id);
    void DrawOpaque(const render::FrameDraw& frame);
    void DrawShadows(const render::FrameDraw& frame);
    void DrawTransparent(const render::FrameDraw& frame);
    void DrawParticles(const render::FrameDraw& frame);
    void DrawUi(const render::FrameDraw& frame);
    void DrawMesh(const render::MeshDraw& draw, const render::Model& model, GpuModel& gpu);
    void SetFrameUniforms(const render::FrameDraw& frame);
    bool IsVisible(const render::MeshDraw& draw, const render::Model& model) const;

    const render::ModelLibrary& models_;
    const render::SpriteAtlas& sprites_;
    render::GlyphAtlas& glyphs_;
    std::unique_ptr<GlProgram> meshProgram_, particleProgram_, uiProgram_;
    std::vector<std::unique_ptr<GpuModel>> gpuModels_;  // by model id − 1
    unsigned spriteTexture_ = 0, glyphTexture_ = 0;
    unsigned particleVao_ = 0, particleVbo_ = 0;
    unsigned uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
    render::ModelId shadowModel_;
    render::UiBatch uiBatch_;
    std::vector<glm::mat4> poseScratch_;
    std::vector<SortedDraw> sortScratch_;
    glm::mat4 viewProjection_{1.0f};
    render::Frustum frustum_{glm::mat4(1.0f)};
    glm::vec3 cameraPosition_{0.0f};
    RenderStats stats_;
};

}  // namespace ember::front
