#include "platform/front/renderer.h"

#include <algorithm>
#include <cstddef>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/front/gl_program.h"
#include "platform/log/log.h"
#include "platform/render/frustum.h"
#include "platform/render/pose.h"

namespace ember::front {
namespace {

using render::FrameDraw;
using render::MeshDraw;
using render::Model;

// Poses swing wings and topple bodies past the rest bounds; cull with room to spare.
constexpr float kPoseBoundsMargin = 1.5f;
constexpr float kShadowLift = 0.02f;  // m above the object's feet, so the disc never fights the ground

constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec4 vColour;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColour = aColour;
    gl_Position = uViewProjection * world;
}
)";

// Wrapped diffuse plus a sky/ground ambient and a soft rim: shapes stay readable from any side.
constexpr const char* kMeshFragment = R"(
in vec3 vNormal;
in vec4 vColour;
in vec3 vWorld;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec4 uTint;
uniform float uEmissive;
out vec4 fragColour;
void main() {
    vec3 n = normalize(vNormal);
    vec3 base = vColour.rgb * uTint.rgb;
    float diffuse = max(dot(n, -uLightDirection) * 0.8 + 0.2, 0.0);
    vec3 ambient = uAmbient * mix(0.75, 1.15, n.y * 0.5 + 0.5);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.22;
    vec3 lit = base * (ambient + uLightColour * diffuse) + vec3(rim);
    fragColour = vec4(mix(lit, base, uEmissive), vColour.a * uTint.a);
}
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

// Sprites are premultiplied in the atlas; glyphs are distance fields (see glyph_atlas.h).
constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColour;
in vec4 vParams;
uniform sampler2D uSprites;
uniform sampler2D uGlyphs;
uniform float uGlyphOnEdge;
uniform float uGlyphDistancePerPixel;
out vec4 fragColour;
void main() {
    vec4 colour = vec4(vColour.rgb * vColour.a, vColour.a);
    if (vParams.x < 0.5) {
        fragColour = texture(uSprites, vUv) * colour;
    } else {
        float value = texture(uGlyphs, vUv).r * 255.0;
        float distance = (value - uGlyphOnEdge) / uGlyphDistancePerPixel * vParams.y;
        float coverage = clamp(distance + vParams.z + 0.5, 0.0, 1.0);
        fragColour = colour * coverage;
    }
}
)";

struct ParticleVertex {
    glm::vec3 position;
    glm::vec2 corner;
    glm::vec4 colour;
};

void SetMatrix(int location, const glm::mat4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m)); }

float MaxScale(const glm::mat4& m) {
    return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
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

}  // namespace

struct Renderer::GpuModel {
    std::uint32_t revision = 0;
    unsigned vao = 0, vbo = 0, ibo = 0;
    struct Range {
        std::uint32_t firstIndex, count;
    };
    std::vector<Range> parts;

    ~GpuModel() {
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
        glDeleteVertexArrays(1, &vao);
    }
};

Renderer::Renderer(const render::ModelLibrary& models, const render::SpriteAtlas& sprites, render::GlyphAtlas& glyphs, bool isGlEs)
    : models_(models), sprites_(sprites), glyphs_(glyphs),
      meshProgram_(std::make_unique<GlProgram>("mesh", kMeshVertex, kMeshFragment, isGlEs)),
      particleProgram_(std::make_unique<GlProgram>("particle", kParticleVertex, kParticleFragment, isGlEs)),
      uiProgram_(std::make_unique<GlProgram>("ui", kUiVertex, kUiFragment, isGlEs)),
      shadowModel_(models.Find("BlobShadow")) {
    // No mipmaps: sprites show near their painted size, and building them costs start-up time.
    spriteTexture_ = MakeTexture(GL_RGBA8, GL_RGBA, sprites.Size(), sprites.Pixels().data(), false);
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
}

Renderer::~Renderer() {
    gpuModels_.clear();
    glDeleteTextures(1, &spriteTexture_);
    glDeleteTextures(1, &glyphTexture_);
    glDeleteBuffers(1, &particleVbo_);
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteBuffers(1, &uiVbo_);
    glDeleteBuffers(1, &uiIbo_);
    glDeleteVertexArrays(1, &uiVao_);
}

bool Renderer::IsReady() const { return meshProgram_->IsValid() && particleProgram_->IsValid() && uiProgram_->IsValid(); }

Renderer::GpuModel* Renderer::Upload(render::ModelId id) {
    const Model* model = models_.Get(id);
    if (model == nullptr) return nullptr;
    if (gpuModels_.size() < id.value) gpuModels_.resize(id.value);
    std::unique_ptr<GpuModel>& slot = gpuModels_[id.value - 1];
    const std::uint32_t revision = models_.Revision(id);
    if (slot && slot->revision == revision) return slot.get();
    // One buffer per model, parts as index ranges, so a pose only changes uniforms.
    std::vector<render::Vertex> vertices;
    std::vector<std::uint32_t> indices;
    auto gpu = std::make_unique<GpuModel>();
    gpu->revision = revision;
    for (const render::ModelPart& part : model->parts) {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        gpu->parts.push_back({static_cast<std::uint32_t>(indices.size()), static_cast<std::uint32_t>(part.mesh.indices.size())});
        vertices.insert(vertices.end(), part.mesh.vertices.begin(), part.mesh.vertices.end());
        for (std::uint32_t index : part.mesh.indices) indices.push_back(base + index);
    }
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
    glBindVertexArray(0);
    slot = std::move(gpu);
    return slot.get();
}

void Renderer::Draw(const FrameDraw& frame) {
    stats_ = {};
    const glm::ivec2 viewport = glm::max(frame.camera.viewport, glm::ivec2(1));
    glViewport(0, 0, viewport.x, viewport.y);
    glClearColor(frame.camera.clearColour.r, frame.camera.clearColour.g, frame.camera.clearColour.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!IsReady()) return;
    viewProjection_ = frame.camera.projection * frame.camera.view;
    frustum_ = render::Frustum(viewProjection_);
    cameraPosition_ = glm::vec3(glm::inverse(frame.camera.view)[3]);
    // The game's camera shows its +X on the right while looking along +Z, so its view mirrors
    // (camera/projection.h) and turns every front face clockwise on screen; a plain look-at does not.
    glFrontFace(glm::determinant(glm::mat3(frame.camera.view)) < 0.0f ? GL_CW : GL_CCW);

    meshProgram_->Use();
    SetFrameUniforms(frame);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    DrawOpaque(frame);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawShadows(frame);
    DrawTransparent(frame);
    DrawParticles(frame);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    DrawUi(frame);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void Renderer::SetFrameUniforms(const FrameDraw& frame) {
    SetMatrix(meshProgram_->Uniform("uViewProjection"), viewProjection_);
    const glm::vec3 direction = glm::length(frame.light.direction) > 0.0f ? glm::normalize(frame.light.direction) : glm::vec3(0, -1, 0);
    glUniform3fv(meshProgram_->Uniform("uLightDirection"), 1, glm::value_ptr(direction));
    glUniform3fv(meshProgram_->Uniform("uLightColour"), 1, glm::value_ptr(frame.light.colour));
    glUniform3fv(meshProgram_->Uniform("uAmbient"), 1, glm::value_ptr(frame.light.ambient));
    glUniform3fv(meshProgram_->Uniform("uCameraPosition"), 1, glm::value_ptr(cameraPosition_));
}

bool Renderer::IsVisible(const MeshDraw& draw, const Model& model) const {
    const glm::vec3 centre(draw.world * glm::vec4(model.boundsCentre, 1.0f));
    return frustum_.IntersectsSphere(centre, model.boundsRadius * MaxScale(draw.world) * kPoseBoundsMargin);
}

void Renderer::DrawMesh(const MeshDraw& draw, const Model& model, GpuModel& gpu) {
    render::PoseModel(model, draw.pose, poseScratch_);
    glBindVertexArray(gpu.vao);
    glUniform4fv(meshProgram_->Uniform("uTint"), 1, glm::value_ptr(draw.tint));
    const int modelLocation = meshProgram_->Uniform("uModel");
    const int normalLocation = meshProgram_->Uniform("uNormalMatrix");
    const int emissiveLocation = meshProgram_->Uniform("uEmissive");
    for (std::size_t i = 0; i < model.parts.size(); ++i) {
        const GpuModel::Range& range = gpu.parts[i];
        if (range.count == 0) continue;
        const glm::mat4 world = draw.world * poseScratch_[i];
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
        SetMatrix(modelLocation, world);
        glUniformMatrix3fv(normalLocation, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform1f(emissiveLocation, model.parts[i].emissive);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(range.firstIndex) * sizeof(std::uint32_t)));
        ++stats_.drawCalls;
        stats_.triangles += range.count / 3;
    }
}

void Renderer::DrawOpaque(const FrameDraw& frame) {
    for (const MeshDraw& draw : frame.meshes) {
        if (draw.isTransparent) continue;
        const Model* model = models_.Get(draw.model);
        if (model == nullptr) continue;
        if (!IsVisible(draw, *model)) {
            ++stats_.meshesCulled;
            continue;
        }
        if (GpuModel* gpu = Upload(draw.model)) {
            DrawMesh(draw, *model, *gpu);
            ++stats_.meshesDrawn;
        }
    }
}

void Renderer::DrawShadows(const FrameDraw& frame) {
    const Model* shadow = models_.Get(shadowModel_);
    GpuModel* gpu = shadow != nullptr ? Upload(shadowModel_) : nullptr;
    if (gpu == nullptr) return;
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -1.0f);
    for (const MeshDraw& draw : frame.meshes) {
        if (!draw.castsBlobShadow) continue;
        const Model* model = models_.Get(draw.model);
        if (model == nullptr) continue;
        // Flat under the object's origin, sized by its footprint and its horizontal scale.
        const glm::vec3 feet(draw.world[3]);
        const float size = model->footprintRadius * std::max(glm::length(glm::vec3(draw.world[0])), glm::length(glm::vec3(draw.world[2])));
        MeshDraw disc;
        disc.model = shadowModel_;
        disc.world = glm::scale(glm::translate(glm::mat4(1.0f), feet + glm::vec3(0.0f, kShadowLift, 0.0f)), glm::vec3(size, 1.0f, size));
        disc.tint = {1.0f, 1.0f, 1.0f, draw.tint.a};
        if (!IsVisible(disc, *shadow)) continue;
        DrawMesh(disc, *shadow, *gpu);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::DrawTransparent(const FrameDraw& frame) {
    sortScratch_.clear();
    for (const MeshDraw& draw : frame.meshes) {
        if (!draw.isTransparent) continue;
        const Model* model = models_.Get(draw.model);
        if (model == nullptr) continue;
        if (!IsVisible(draw, *model)) {
            ++stats_.meshesCulled;
            continue;
        }
        const glm::vec3 centre(draw.world * glm::vec4(model->boundsCentre, 1.0f));
        sortScratch_.push_back({&draw, glm::length(centre - cameraPosition_)});
    }
    std::stable_sort(sortScratch_.begin(), sortScratch_.end(), [](const SortedDraw& a, const SortedDraw& b) { return a.depth > b.depth; });
    for (const SortedDraw& sorted : sortScratch_) {
        const Model* model = models_.Get(sorted.draw->model);
        if (GpuModel* gpu = Upload(sorted.draw->model)) {
            DrawMesh(*sorted.draw, *model, *gpu);
            ++stats_.meshesDrawn;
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

void Renderer::DrawUi(const FrameDraw& frame) {
    uiBatch_.Build(frame.ui, sprites_, glyphs_);
    const auto& vertices = uiBatch_.Vertices();
    const auto& indices = uiBatch_.Indices();
    stats_.uiVertices = static_cast<int>(vertices.size());
    if (glyphs_.IsDirty()) {  // characters first met this frame
        glBindTexture(GL_TEXTURE_2D, glyphTexture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, glyphs_.Size().x, glyphs_.Size().y, GL_RED, GL_UNSIGNED_BYTE, glyphs_.Pixels().data());
        glyphs_.ClearDirty();
    }
    if (indices.empty()) return;
    uiProgram_->Use();
    const glm::vec2 viewport(glm::max(frame.camera.viewport, glm::ivec2(1)));
    glUniform2fv(uiProgram_->Uniform("uViewport"), 1, glm::value_ptr(viewport));
    glUniform1i(uiProgram_->Uniform("uSprites"), 0);
    glUniform1i(uiProgram_->Uniform("uGlyphs"), 1);
    glUniform1f(uiProgram_->Uniform("uGlyphOnEdge"), static_cast<float>(render::kGlyphOnEdge));
    glUniform1f(uiProgram_->Uniform("uGlyphDistancePerPixel"), render::kGlyphDistancePerPixel);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, spriteTexture_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, glyphTexture_);
    glActiveTexture(GL_TEXTURE0);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // premultiplied
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(render::UiVertex)), vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace ember::front
