#include "platform/front/renderer.h"

#include <algorithm>
#include <cstddef>
#include <span>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/front/gl_program.h"
#include "platform/log/log.h"
#include "platform/render/frame_change.h"
#include "platform/render/frustum.h"
#include "platform/render/mesh_simplify.h"
#include "platform/render/pose.h"

namespace ember::front {

// Read by the mesh shader at locations 3 to 10.
struct MeshInstance {
    glm::mat4 world;
    glm::mat3 normalMatrix;
    glm::vec4 tint;
};
static_assert(sizeof(MeshInstance) == (16 + 9 + 4) * sizeof(float), "the instance attributes assume a packed layout");

namespace {

using render::FrameDraw;
using render::MeshDraw;
using render::Model;

// Poses swing wings and topple bodies past the rest bounds; cull with room to spare.
constexpr float kPoseBoundsMargin = 1.5f;
constexpr float kShadowLift = 0.02f;  // m above the object's feet, so the disc never fights the ground
// m: a transparent model no taller than this is a decal on the ground (a zone's ring), drawn with
// the blob shadows instead of being sorted among the effects.
constexpr float kFlatModelHeight = 0.01f;
const render::PoseDraw kRestPose{};

// Levels of detail for opaque models: a coarser copy (mesh_simplify.h) once the model's bounding
// sphere spans fewer pixels across than the level's limit. On a software rasteriser the main
// thread's cost grows with the triangles drawn (about 80 ns each on the benchmark's machine), and
// an army of sixteen units as built has 35,000 of them. Level 1 simplifies each shape on its own,
// so every eye and claw stays; level 2 melts the whole model on one grid, so details smaller than
// a cube go. The limits were picked by eye at 720 × 1280: units on the lobby's board span 72 to
// 170 px and keep every triangle (level 1 shows its facets there); in the arena the player's own
// units span 60 to 90 px, the other zones' 27 to 70 px.
struct DetailLevel {
    float belowPixels;  // sphere diameter on screen
    bool isPerShape;    // cubes sized by each shape (SimplifyEachShape) or by the whole model
    float cubeShare;    // cube edge / the shape's or the model's bounding radius
};
constexpr std::array<DetailLevel, Renderer::kDetailLevels - 1> kCoarserLevels{{{70.0f, true, 0.7f}, {40.0f, false, 0.25f}}};

// Lit per vertex: the models are low-poly with flat faces or smooth, small curved ones, so the
// light hardly changes across a triangle, and on a software rasteriser the fragments are the cost
// (the ground alone covers the screen). Wrapped diffuse plus a sky/ground ambient and a soft rim
// keep shapes readable from any side. Every draw is instanced: a part's world matrix, its normal
// matrix and the tint come per instance.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 aWorld0;
layout(location = 4) in vec4 aWorld1;
layout(location = 5) in vec4 aWorld2;
layout(location = 6) in vec4 aWorld3;
layout(location = 7) in vec3 aNormalMatrix0;
layout(location = 8) in vec3 aNormalMatrix1;
layout(location = 9) in vec3 aNormalMatrix2;
layout(location = 10) in vec4 aTint;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uEmissive;
out vec4 vColour;
void main() {
    vec4 world = mat4(aWorld0, aWorld1, aWorld2, aWorld3) * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(aNormalMatrix0, aNormalMatrix1, aNormalMatrix2) * aNormal);
    vec3 base = aColour.rgb * aTint.rgb;
    float diffuse = max(dot(n, -uLightDirection) * 0.8 + 0.2, 0.0);
    vec3 ambient = uAmbient * mix(0.75, 1.15, n.y * 0.5 + 0.5);
    vec3 toEye = normalize(uCameraPosition - world.xyz);
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.22;
    vec3 lit = base * (ambient + uLightColour * diffuse) + vec3(rim);
    vColour = vec4(mix(lit, base, uEmissive), aColour.a * aTint.a);
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kMeshFragment = R"(
in vec4 vColour;
out vec4 fragColour;
void main() { fragColour = vColour; }
)";

constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColour;
void main() {
    vCorner = aCorner;
    vColour = aColour;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColour;
out vec4 fragColour;
void main() {
    float falloff = 1.0 - smoothstep(0.3, 1.0, length(vCorner));
    fragColour = vec4(vColour.rgb, vColour.a * falloff);
}
)";

constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 aParams;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColour;
out vec4 vParams;
void main() {
    vUv = aUv;
    vColour = aColour;
    vParams = aParams;
    gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Sprites are premultiplied in the atlas.
constexpr const char* kUiSpriteFragment = R"(
in vec2 vUv;
in vec4 vColour;
in vec4 vParams;
uniform sampler2D uSprites;
out vec4 fragColour;
void main() { fragColour = texture(uSprites, vUv) * vec4(vColour.rgb * vColour.a, vColour.a); }
)";

// Glyphs are distance fields (see glyph_atlas.h).
constexpr const char* kUiTextFragment = R"(
in vec2 vUv;
in vec4 vColour;
in vec4 vParams;
uniform sampler2D uGlyphs;
uniform float uGlyphOnEdge;
uniform float uGlyphDistancePerPixel;
out vec4 fragColour;
void main() {
    float value = texture(uGlyphs, vUv).r * 255.0;
    float distance = (value - uGlyphOnEdge) / uGlyphDistancePerPixel * vParams.y;
    float coverage = clamp(distance + vParams.z + 0.5, 0.0, 1.0);
    fragColour = vec4(vColour.rgb * vColour.a, vColour.a) * coverage;
}
)";

struct ParticleVertex {
    glm::vec3 position;
    glm::vec2 corner;
    glm::vec4 colour;
};

constexpr GLuint kWorldLocation = 3;         // four vec4 columns
constexpr GLuint kNormalMatrixLocation = 7;  // three vec3 columns
constexpr GLuint kTintLocation = 10;

void SetMatrix(int location, const glm::mat4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m)); }

float MaxScale(const glm::mat4& m) {
    return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

// Every program is linked by now: the compiler's own tables (on Mesa the GLSL built-ins, about
// 6 MB) can go. GL ES and GL 4.1 have the call; a 3.3 context has it with ES 2 compatibility. A
// program compiled later loads the compiler again.
void ReleaseShaderCompiler([[maybe_unused]] bool isGlEs) {
#ifndef __EMSCRIPTEN__
    if (!isGlEs && epoxy_gl_version() < 41 && !epoxy_has_gl_extension("GL_ARB_ES2_compatibility")) return;
#endif
    glReleaseShaderCompiler();
}

unsigned MakeTexture(GLenum internalFormat, GLenum format, glm::ivec2 size, const void* pixels, bool hasMipmaps) {
    unsigned texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), size.x, size.y, 0, format, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, hasMipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (hasMipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return texture;
}

// Points the instance attributes of the bound vertex array at `offset` bytes into the bound buffer.
void PointInstanceAttributes(std::size_t offset) {
    const auto at = [offset](std::size_t field) { return reinterpret_cast<void*>(offset + field); };
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(kWorldLocation + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              at(offsetof(MeshInstance, world) + column * sizeof(glm::vec4)));
    }
    for (GLuint column = 0; column < 3; ++column) {
        glVertexAttribPointer(kNormalMatrixLocation + column, 3, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              at(offsetof(MeshInstance, normalMatrix) + column * sizeof(glm::vec3)));
    }
    glVertexAttribPointer(kTintLocation, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), at(offsetof(MeshInstance, tint)));
}

void EnableInstanceAttributes() {
    for (GLuint location = kWorldLocation; location <= kTintLocation; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
}

// The lowest and highest y of a model's vertices at rest, with the parts' pivots chained.
glm::vec2 RestHeightRange(const Model& model) {
    std::vector<float> originY(model.parts.size(), 0.0f);
    glm::vec2 range(1e9f, -1e9f);
    for (std::size_t i = 0; i < model.parts.size(); ++i) {
        const render::ModelPart& part = model.parts[i];
        originY[i] = (part.parent >= 0 ? originY[static_cast<std::size_t>(part.parent)] : 0.0f) + part.pivot.y;
        for (const render::Vertex& v : part.mesh.vertices) {
            range = {std::min(range.x, originY[i] + v.position.y), std::max(range.y, originY[i] + v.position.y)};
        }
    }
    return range;
}

}  // namespace

struct Renderer::GpuModel {
    std::uint32_t revision = 0;
    unsigned vao = 0, vbo = 0, ibo = 0;
    struct Range {
        std::uint32_t firstIndex, count;
    };
    std::array<std::vector<Range>, kDetailLevels> levels;  // per level, per part
    bool isFlat = false;  // all its vertices at one height: a decal on the ground

    ~GpuModel() {
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
        glDeleteVertexArrays(1, &vao);
    }
};

Renderer::Renderer(const render::ModelLibrary& models, const render::PoseLibrary& poses, const render::SpriteAtlas& sprites, render::GlyphAtlas& glyphs, bool isGlEs)
    : models_(models), poses_(poses), sprites_(sprites), glyphs_(glyphs),
      meshProgram_(std::make_unique<GlProgram>("mesh", kMeshVertex, kMeshFragment, isGlEs)),
      particleProgram_(std::make_unique<GlProgram>("particle", kParticleVertex, kParticleFragment, isGlEs)),
      uiSpriteProgram_(std::make_unique<GlProgram>("ui sprites", kUiVertex, kUiSpriteFragment, isGlEs)),
      uiTextProgram_(std::make_unique<GlProgram>("ui text", kUiVertex, kUiTextFragment, isGlEs)),
      shadowModel_(models.Find("BlobShadow")) {
    ReleaseShaderCompiler(isGlEs);
    // No mipmaps: sprites show near their painted size, and building them costs start-up time.
    sheetTextures_.assign(sprites.SheetCount(), 0);
    sheetTextures_[render::kMainSheet] = MakeTexture(GL_RGBA8, GL_RGBA, sprites.SheetSize(render::kMainSheet), sprites.Pixels().data(), false);
    glyphTexture_ = MakeTexture(GL_R8, GL_RED, glyphs.Size(), glyphs.Pixels().data(), false);
    glyphs_.ClearDirty();

    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(offsetof(ParticleVertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(offsetof(ParticleVertex, colour)));

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glGenBuffers(1, &uiIbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
    using render::UiVertex;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, colour)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, params)));
    glBindVertexArray(0);
    glGenBuffers(1, &instanceVbo_);
}

Renderer::~Renderer() {
    gpuModels_.clear();
    glDeleteTextures(static_cast<GLsizei>(sheetTextures_.size()), sheetTextures_.data());  // the zeros are skipped
    glDeleteTextures(1, &glyphTexture_);
    glDeleteBuffers(1, &particleVbo_);
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteBuffers(1, &uiVbo_);
    glDeleteBuffers(1, &uiIbo_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteBuffers(1, &instanceVbo_);
}

bool Renderer::IsReady() const {
    return meshProgram_->IsValid() && particleProgram_->IsValid() && uiSpriteProgram_->IsValid() && uiTextProgram_->IsValid();
}

Renderer::GpuModel* Renderer::Upload(render::ModelId id) {
    const Model* model = models_.Get(id);
    if (model == nullptr) return nullptr;
    if (gpuModels_.size() < id.value) gpuModels_.resize(id.value);
    std::unique_ptr<GpuModel>& slot = gpuModels_[id.value - 1];
    const std::uint32_t revision = models_.Revision(id);
    if (slot && slot->revision == revision) return slot.get();
    // One buffer per model, parts as index ranges, so a pose only changes the instances.
    std::vector<render::Vertex> vertices;
    std::vector<std::uint32_t> indices;
    auto gpu = std::make_unique<GpuModel>();
    gpu->revision = revision;
    const auto append = [&](const render::Mesh& mesh, std::vector<GpuModel::Range>& ranges) {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        ranges.push_back({static_cast<std::uint32_t>(indices.size()), static_cast<std::uint32_t>(mesh.indices.size())});
        vertices.insert(vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
        for (std::uint32_t index : mesh.indices) indices.push_back(base + index);
    };
    for (const render::ModelPart& part : model->parts) append(part.mesh, gpu->levels[0]);
    for (std::size_t level = 1; level < kDetailLevels; ++level) {
        const DetailLevel& detail = kCoarserLevels[level - 1];
        for (const render::ModelPart& part : model->parts) {
            append(detail.isPerShape ? render::SimplifyEachShape(part.mesh, detail.cubeShare)
                                     : render::SimplifyByClustering(part.mesh, model->boundsRadius * detail.cubeShare),
                   gpu->levels[level]);
        }
    }
    const glm::vec2 heights = RestHeightRange(*model);
    gpu->isFlat = heights.y - heights.x <= kFlatModelHeight;
    glGenVertexArrays(1, &gpu->vao);
    glGenBuffers(1, &gpu->vbo);
    glGenBuffers(1, &gpu->ibo);
    glBindVertexArray(gpu->vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(render::Vertex)), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(render::Vertex), reinterpret_cast<void*>(offsetof(render::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(render::Vertex), reinterpret_cast<void*>(offsetof(render::Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(render::Vertex), reinterpret_cast<void*>(offsetof(render::Vertex, colour)));
    EnableInstanceAttributes();
    glBindVertexArray(0);
    slot = std::move(gpu);
    return slot.get();
}

void Renderer::Draw(const FrameDraw& frame, std::optional<PixelBox> only) {
    stats_ = {};
    const glm::ivec2 viewport = glm::max(frame.camera.viewport, glm::ivec2(1));
    glViewport(0, 0, viewport.x, viewport.y);
    // The rasteriser leaves out every pixel outside the box, the clear's included: on software GL
    // a few units breathing on a still board cost a few per cent of a whole frame.
    if (only) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(only->min.x, only->min.y, only->size.x, only->size.y);
    }
    glClearColor(frame.camera.clearColour.r, frame.camera.clearColour.g, frame.camera.clearColour.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!IsReady()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    viewProjection_ = frame.camera.projection * frame.camera.view;
    frustum_ = render::Frustum(viewProjection_);
    cameraPosition_ = glm::vec3(glm::inverse(frame.camera.view)[3]);
    projectionScale_ = std::abs(frame.camera.projection[1][1]) * 0.5f * static_cast<float>(viewport.y);
    // The game's camera shows its +X on the right while looking along +Z, so its view mirrors
    // (camera/projection.h) and turns every front face clockwise on screen; a plain look-at does not.
    glFrontFace(glm::determinant(glm::mat3(frame.camera.view)) < 0.0f ? GL_CW : GL_CCW);

    PlanMeshes(frame);
    meshProgram_->Use();
    SetFrameUniforms(frame);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    DrawBatches(opaqueBatches_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);  // the ground's decals never fight the ground
    glPolygonOffset(-1.0f, -1.0f);
    DrawBatches(groundBatches_);
    glDisable(GL_POLYGON_OFFSET_FILL);
    DrawBatches(transparentBatches_);
    DrawParticles(frame);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    DrawUi(frame);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
}

std::optional<PixelBox> Renderer::ScreenBox(const MeshDraw& draw, const glm::mat4& viewProjection, glm::ivec2 viewport) const {
    const Model* model = models_.Get(draw.model);
    if (model == nullptr) return PixelBox{};  // draws nothing
    // The cube around the culling sphere, corner by corner onto the screen.
    const glm::vec3 centre(draw.world * glm::vec4(model->boundsCentre, 1.0f));
    const float radius = model->boundsRadius * MaxScale(draw.world) * kPoseBoundsMargin;
    glm::vec2 low(1e9f), high(-1e9f);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 offset((corner & 1) ? radius : -radius, (corner & 2) ? radius : -radius, (corner & 4) ? radius : -radius);
        const glm::vec4 clip = viewProjection * glm::vec4(centre + offset, 1.0f);
        if (clip.w <= 1e-4f) return std::nullopt;  // around or behind the eye: no box to trust
        const glm::vec2 pixel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(viewport);
        low = glm::min(low, pixel);
        high = glm::max(high, pixel);
    }
    constexpr float kSlackPx = 2.0f;  // rounding and edge pixels
    const glm::ivec2 min = glm::clamp(glm::ivec2(glm::floor(low - kSlackPx)), glm::ivec2(0), viewport);
    const glm::ivec2 max = glm::clamp(glm::ivec2(glm::ceil(high + kSlackPx)), glm::ivec2(0), viewport);
    return PixelBox{min, max - min};
}

std::optional<PixelBox> Renderer::PosedRegion(const FrameDraw& drawn, const FrameDraw& next) const {
    if (drawn.meshes.size() != next.meshes.size() || drawn.camera != next.camera) return std::nullopt;
    const glm::ivec2 viewport = glm::max(next.camera.viewport, glm::ivec2(1));
    const glm::mat4 viewProjection = next.camera.projection * next.camera.view;
    glm::ivec2 low = viewport, high(0);
    for (std::size_t i = 0; i < next.meshes.size(); ++i) {
        if (render::IsSamePose(drawn.meshes[i], next.meshes[i], &models_, &poses_)) continue;
        // The place is the same in both frames, so one box covers the pose before and after.
        const std::optional<PixelBox> box = ScreenBox(next.meshes[i], viewProjection, viewport);
        if (!box) return std::nullopt;
        if (box->size.x <= 0 || box->size.y <= 0) continue;
        low = glm::min(low, box->min);
        high = glm::max(high, box->min + box->size);
    }
    if (high.x <= low.x || high.y <= low.y) return PixelBox{};
    const PixelBox region{low, high - low};
    constexpr float kMostOfTheScreen = 0.6f;  // beyond this the box saves too little to bother
    const float share = static_cast<float>(region.size.x) * static_cast<float>(region.size.y) /
                        (static_cast<float>(viewport.x) * static_cast<float>(viewport.y));
    if (share > kMostOfTheScreen) return std::nullopt;
    return region;
}

void Renderer::SetFrameUniforms(const FrameDraw& frame) {
    SetMatrix(meshProgram_->Uniform("uViewProjection"), viewProjection_);
    const glm::vec3 direction = glm::length(frame.light.direction) > 0.0f ? glm::normalize(frame.light.direction) : glm::vec3(0, -1, 0);
    glUniform3fv(meshProgram_->Uniform("uLightDirection"), 1, glm::value_ptr(direction));
    glUniform3fv(meshProgram_->Uniform("uLightColour"), 1, glm::value_ptr(frame.light.colour));
    glUniform3fv(meshProgram_->Uniform("uAmbient"), 1, glm::value_ptr(frame.light.ambient));
    glUniform3fv(meshProgram_->Uniform("uCameraPosition"), 1, glm::value_ptr(cameraPosition_));
}

bool Renderer::IsVisible(const glm::mat4& world, const Model& model) const {
    const glm::vec3 centre(world * glm::vec4(model.boundsCentre, 1.0f));
    return frustum_.IntersectsSphere(centre, model.boundsRadius * MaxScale(world) * kPoseBoundsMargin);
}

// Sorts the frame's meshes into batches of one model each and fills the instance buffer:
// - opaque meshes, grouped by model in the order each model first appears;
// - the ground's decals, blended and in one go: every blob shadow, then the flat transparent
//   models (zone rings and the like), grouped by model; they lie on the ground, so no sort;
// - the other transparent meshes back to front, neighbours of the same model sharing a batch.
void Renderer::PlanMeshes(const FrameDraw& frame) {
    instances_.clear();
    opaqueBatches_.clear();
    groundBatches_.clear();
    transparentBatches_.clear();
    shadowPlacements_.clear();
    sortScratch_.clear();
    const Model* shadow = models_.Get(shadowModel_);
    for (const MeshDraw& draw : frame.meshes) {
        const Model* model = models_.Get(draw.model);
        if (model == nullptr) continue;
        if (shadow != nullptr && draw.castsBlobShadow) AddShadow(draw, *model, *shadow);
        if (!IsVisible(draw.world, *model)) {
            ++stats_.meshesCulled;
            continue;
        }
        GpuModel* gpu = Upload(draw.model);
        if (gpu == nullptr) continue;
        ++stats_.meshesDrawn;
        if (!draw.isTransparent) {
            Wait({draw.model, DetailLevelFor(draw.world, *model)}, {draw.world, draw.tint, &draw.pose}, kOpaqueList);
        } else if (gpu->isFlat) {
            Wait({draw.model, 0}, {draw.world, draw.tint, &draw.pose}, kGroundList);
        } else {
            const glm::vec3 centre(draw.world * glm::vec4(model->boundsCentre, 1.0f));
            sortScratch_.push_back({&draw, glm::length(centre - cameraPosition_)});
        }
    }
    FlushWaiting(kOpaqueList, opaqueBatches_);
    if (!shadowPlacements_.empty()) AddBatch({shadowModel_, 0}, shadowPlacements_, groundBatches_);
    FlushWaiting(kGroundList, groundBatches_);
    std::stable_sort(sortScratch_.begin(), sortScratch_.end(), [](const SortedDraw& a, const SortedDraw& b) { return a.depth > b.depth; });
    for (std::size_t run = 0; run < sortScratch_.size();) {
        const render::ModelId model = sortScratch_[run].draw->model;
        placementScratch_.clear();
        std::size_t end = run;
        for (; end < sortScratch_.size() && sortScratch_[end].draw->model == model; ++end) {
            const MeshDraw& draw = *sortScratch_[end].draw;
            placementScratch_.push_back({draw.world, draw.tint, &draw.pose});
        }
        AddBatch({model, 0}, placementScratch_, transparentBatches_);
        run = end;
    }
    // Nothing to upload on a frame without meshes (the loading screen). WebGL 2 reads a zero
    // length as "to the end of the heap" and drops the upload with a warning.
    if (instances_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(MeshInstance)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances_.size() * sizeof(MeshInstance)), instances_.data());
}

void Renderer::AddShadow(const MeshDraw& draw, const Model& model, const Model& shadow) {
    // Flat under the object's origin, sized by its footprint and its horizontal scale.
    const glm::vec3 feet(draw.world[3]);
    const float size = model.footprintRadius * std::max(glm::length(glm::vec3(draw.world[0])), glm::length(glm::vec3(draw.world[2])));
    const glm::mat4 world = glm::scale(glm::translate(glm::mat4(1.0f), feet + glm::vec3(0.0f, kShadowLift, 0.0f)), glm::vec3(size, 1.0f, size));
    if (!IsVisible(world, shadow)) return;
    shadowPlacements_.push_back({world, {1.0f, 1.0f, 1.0f, draw.tint.a}, &kRestPose});
}

std::size_t Renderer::DetailLevelFor(const glm::mat4& world, const Model& model) const {
    const glm::vec4 clip = viewProjection_ * world * glm::vec4(model.boundsCentre, 1.0f);
    if (clip.w <= 0.0f) return 0;  // at or behind the eye: the frustum test kept it, so it is large
    const float pixels = 2.0f * model.boundsRadius * MaxScale(world) * projectionScale_ / clip.w;
    std::size_t level = 0;
    while (level < kCoarserLevels.size() && pixels < kCoarserLevels[level].belowPixels) ++level;
    return level;
}

void Renderer::Wait(ModelLevel key, const Placement& placement, int list) {
    auto& waiting = waitingByModel_[static_cast<std::size_t>(list)];
    const std::size_t slotIndex = (key.model.value - 1) * kDetailLevels + key.level;
    if (waiting.size() <= slotIndex) waiting.resize(slotIndex + 1);
    std::vector<Placement>& slot = waiting[slotIndex];
    if (slot.empty()) waitingOrder_[static_cast<std::size_t>(list)].push_back(key);
    slot.push_back(placement);
}

void Renderer::FlushWaiting(int list, std::vector<Batch>& into) {
    auto& order = waitingOrder_[static_cast<std::size_t>(list)];
    auto& waiting = waitingByModel_[static_cast<std::size_t>(list)];
    for (const ModelLevel& key : order) {
        std::vector<Placement>& slot = waiting[(key.model.value - 1) * kDetailLevels + key.level];
        AddBatch(key, slot, into);
        slot.clear();  // keeps its capacity for the next frame
    }
    order.clear();
}

// Instances are stored part by part: all the batch's instances of part 0, then of part 1, …, so
// each part is one instanced draw over a contiguous run.
void Renderer::AddBatch(ModelLevel key, std::span<const Placement> placements, std::vector<Batch>& into) {
    const Model* model = models_.Get(key.model);
    GpuModel* gpu = Upload(key.model);
    if (model == nullptr || gpu == nullptr || placements.empty()) return;
    const std::size_t first = instances_.size();
    const std::size_t count = placements.size();
    instances_.resize(first + model->parts.size() * count);
    for (std::size_t n = 0; n < count; ++n) {
        const Placement& placement = placements[n];
        render::PoseModel(poses_, *model, *placement.pose, poseScratch_);
        for (std::size_t part = 0; part < model->parts.size(); ++part) {
            MeshInstance& instance = instances_[first + part * count + n];
            instance.world = placement.world * poseScratch_[part];
            instance.normalMatrix = glm::transpose(glm::inverse(glm::mat3(instance.world)));
            instance.tint = placement.tint;
        }
    }
    into.push_back({model, gpu, key.level, first, count});
}

void Renderer::DrawBatches(const std::vector<Batch>& batches) {
    const int emissiveLocation = meshProgram_->Uniform("uEmissive");
    for (const Batch& batch : batches) {
        glBindVertexArray(batch.gpu->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        for (std::size_t part = 0; part < batch.model->parts.size(); ++part) {
            const GpuModel::Range& range = batch.gpu->levels[batch.level][part];
            if (range.count == 0) continue;
            PointInstanceAttributes((batch.first + part * batch.count) * sizeof(MeshInstance));
            glUniform1f(emissiveLocation, batch.model->parts[part].emissive);
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                                    reinterpret_cast<void*>(static_cast<std::uintptr_t>(range.firstIndex) * sizeof(std::uint32_t)),
                                    static_cast<GLsizei>(batch.count));
            ++stats_.drawCalls;
            stats_.triangles += static_cast<std::int64_t>(range.count / 3) * static_cast<std::int64_t>(batch.count);
        }
    }
}

void Renderer::DrawParticles(const FrameDraw& frame) {
    if (frame.particles.empty()) return;
    const glm::mat4 inverseView = glm::inverse(frame.camera.view);
    const glm::vec3 right(inverseView[0]), up(inverseView[1]);
    std::vector<ParticleVertex> vertices;
    vertices.reserve(frame.particles.size() * 6);
    const glm::vec2 corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const render::ParticleDraw& particle : frame.particles) {
        const float half = particle.size * 0.5f;
        for (const glm::vec2& c : corners) vertices.push_back({particle.position + (right * c.x + up * c.y) * half, c, particle.colour});
    }
    particleProgram_->Use();
    SetMatrix(particleProgram_->Uniform("uViewProjection"), viewProjection_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ParticleVertex)), vertices.data(), GL_STREAM_DRAW);
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glEnable(GL_CULL_FACE);
    ++stats_.drawCalls;
}

// Characters first met this frame: only their texels go up. Mesa's software GL can hold on to a
// copy as large as the upload (0.8 MB live in a still lobby when the whole atlas went up each time).
void Renderer::UploadNewGlyphs() {
    const render::AtlasRect dirty = glyphs_.DirtyRect();
    if (dirty.IsEmpty()) return;
    const std::size_t first = static_cast<std::size_t>(dirty.position.y) * static_cast<std::size_t>(glyphs_.Size().x) +
                              static_cast<std::size_t>(dirty.position.x);
    glBindTexture(GL_TEXTURE_2D, glyphTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, glyphs_.Size().x);  // rows of the rectangle lie an atlas row apart
    glTexSubImage2D(GL_TEXTURE_2D, 0, dirty.position.x, dirty.position.y, dirty.size.x, dirty.size.y, GL_RED, GL_UNSIGNED_BYTE,
                    glyphs_.Pixels().data() + first);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glyphs_.ClearDirty();
}

void Renderer::DrawUi(const FrameDraw& frame) {
    uiBatch_.Build(frame.ui, sprites_, glyphs_);
    const auto& vertices = uiBatch_.Vertices();
    const auto& indices = uiBatch_.Indices();
    stats_.uiVertices = static_cast<int>(vertices.size());
    UploadNewGlyphs();
    if (indices.empty()) return;
    MakeDrawnSheetsResident();
    const glm::vec2 viewport(glm::max(frame.camera.viewport, glm::ivec2(1)));
    uiSpriteProgram_->Use();
    glUniform2fv(uiSpriteProgram_->Uniform("uViewport"), 1, glm::value_ptr(viewport));
    glUniform1i(uiSpriteProgram_->Uniform("uSprites"), 0);
    uiTextProgram_->Use();
    glUniform2fv(uiTextProgram_->Uniform("uViewport"), 1, glm::value_ptr(viewport));
    glUniform1i(uiTextProgram_->Uniform("uGlyphs"), 1);
    glUniform1f(uiTextProgram_->Uniform("uGlyphOnEdge"), static_cast<float>(render::kGlyphOnEdge));
    glUniform1f(uiTextProgram_->Uniform("uGlyphDistancePerPixel"), render::kGlyphDistancePerPixel);
    std::size_t boundSheet = render::kMainSheet;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sheetTextures_[boundSheet]);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, glyphTexture_);
    glActiveTexture(GL_TEXTURE0);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // premultiplied
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(render::UiVertex)), vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(), GL_STREAM_DRAW);
    for (const render::UiRun& run : uiBatch_.Runs()) {
        (run.kind == render::UiVertexKind::Text ? uiTextProgram_ : uiSpriteProgram_)->Use();
        if (run.kind == render::UiVertexKind::Sprite && run.sheet != boundSheet) {
            boundSheet = run.sheet;
            glBindTexture(GL_TEXTURE_2D, sheetTextures_[boundSheet]);  // unit 0 is the active one
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(run.firstIndex) * sizeof(std::uint32_t)));
        ++stats_.drawCalls;
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Before the frame's UI is drawn, so an on-demand sheet's first frame back shows its sprites.
void Renderer::MakeDrawnSheetsResident() {
    if (sheetTextures_.size() < sprites_.SheetCount()) sheetTextures_.resize(sprites_.SheetCount(), 0);
    for (const render::UiRun& run : uiBatch_.Runs()) {
        if (run.kind != render::UiVertexKind::Sprite || !sprites_.IsOnDemand(run.sheet) || !residency_.Use(run.sheet)) continue;
        // Filled sprite by sprite: the gutters between them stay undefined, and the half texel
        // each sprite's uv keeps in from its edges never samples them.
        sheetTextures_[run.sheet] = MakeTexture(GL_RGBA8, GL_RGBA, sprites_.SheetSize(run.sheet), nullptr, false);
        sprites_.DecodeSprites(run.sheet, [](glm::ivec2 at, glm::ivec2 size, const std::uint8_t* rgba) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        });
        ++stats_.sheetsUploaded;
    }
}

void Renderer::AdvanceFrame() {
    for (std::size_t sheet : residency_.Advance()) {
        glDeleteTextures(1, &sheetTextures_[sheet]);
        sheetTextures_[sheet] = 0;
    }
}

bool Renderer::IsSheetResident(std::size_t sheet) const { return sheet < sheetTextures_.size() && sheetTextures_[sheet] != 0; }

}  // namespace ember::front
