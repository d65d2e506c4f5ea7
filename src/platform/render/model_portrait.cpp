/*
 * Paints a model on the CPU in stages, each handing its result to the next. ShadeVertices poses
 * the parts, turns them into view space and lights their vertices; FitToPicture moves those
 * positions onto a grid with one or more samples per pixel; SampleGrid rasterises the triangles
 * against a depth buffer; Resolve averages samples into pixels; WithOutline lays a rim underneath.
 * The fit must come before the triangles: it flips y, and the facing test counts on the reversed
 * winding that gives.
 */
#include "platform/render/model_portrait.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/pose.h"

namespace ember::render {
namespace {

constexpr float kRimStrength = 0.22f;  // as the renderer's: a soft brightening where surfaces turn away

struct ShadedVertex {
    glm::vec3 position;  // view space, x right, y up, z towards the viewer
    glm::vec3 colour;    // lit, straight
};

// The renderer's light, per vertex, with the eye straight ahead (parallel projection).
glm::vec3 Shade(const Vertex& vertex, glm::vec3 normal, float emissive, const PortraitDesc& desc) {
    const glm::vec3 base = glm::vec3(vertex.colour);
    // The light direction points away from the light, hence the minus. A surface edge-on to the
    // light still gets 0.2, and the term reaches zero at a dot product of −0.25.
    const float diffuse = std::max(glm::dot(normal, -desc.lightDirection) * 0.8f + 0.2f, 0.0f);
    const glm::vec3 ambient = desc.light.ambient * glm::mix(0.75f, 1.15f, normal.y * 0.5f + 0.5f);
    // The eye looks along z, so normal.z is the cosine towards the viewer: 1 adds no rim, 0.5 adds
    // 0.125 × 0.22 ≈ 0.03, and 0 or less adds the full 0.22.
    const float rim = std::pow(1.0f - std::max(normal.z, 0.0f), 3.0f) * kRimStrength;
    const glm::vec3 lit = base * (ambient + desc.light.colour * diffuse) + glm::vec3(rim);
    return glm::clamp(glm::mix(lit, base, emissive), 0.0f, 1.0f);
}

std::vector<ShadedVertex> ShadeVertices(const Model& model, const PortraitDesc& desc, std::vector<std::uint32_t>& indices) {
    std::vector<glm::mat4> parts;
    static const PoseLibrary kNoClips;  // every state at rest
    PoseModel(desc.poses != nullptr ? *desc.poses : kNoClips, model, desc.pose, parts);
    // Applied right to left: yaw about the model's vertical axis, then pitch. A positive pitch
    // tips the top towards the viewer: at 14 degrees (0, 1, 0) becomes about (0, 0.97, 0.24).
    const glm::mat4 view = glm::rotate(glm::mat4(1.0f), glm::radians(desc.pitchDegrees), {1, 0, 0}) *
                           glm::rotate(glm::mat4(1.0f), glm::radians(desc.yawDegrees), {0, 1, 0});
    std::vector<ShadedVertex> vertices;
    for (std::size_t p = 0; p < model.parts.size() && p < parts.size(); ++p) {
        const ModelPart& part = model.parts[p];
        const glm::mat4 toView = view * parts[p];
        // The inverse transpose keeps normals perpendicular to their surface when a pose scales a
        // part unevenly. It can change their length, so they are normalized below.
        const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(toView)));
        const auto first = static_cast<std::uint32_t>(vertices.size());
        for (const Vertex& vertex : part.mesh.vertices) {
            const glm::vec3 normal = glm::normalize(normals * vertex.normal);
            vertices.push_back({glm::vec3(toView * glm::vec4(vertex.position, 1.0f)), Shade(vertex, normal, part.emissive, desc)});
        }
        // Mesh indices count from their own part's first vertex, so they are shifted by the
        // vertices already in the shared list: after a part of 24 vertices, index 0 becomes 24.
        for (std::uint32_t index : part.mesh.indices) indices.push_back(first + index);
    }
    return vertices;
}

// Maps view space onto the sample grid (y down), fitting every vertex inside the margin.
void FitToPicture(std::vector<ShadedVertex>& vertices, glm::vec2 samples, float marginSamples) {
    glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const ShadedVertex& v : vertices) {
        low = glm::min(low, glm::vec2(v.position));
        high = glm::max(high, glm::vec2(v.position));
    }
    // A model that is flat along an axis has no extent there; the floor keeps the divisions below
    // finite. The floor under `room` leaves one sample when the margins would take the whole
    // picture.
    const glm::vec2 extent = glm::max(high - low, glm::vec2(1e-6f));
    const glm::vec2 room = glm::max(samples - 2.0f * marginSamples, glm::vec2(1.0f));
    // The smaller ratio fits both axes without distortion: 2 × 4 units in 200 × 200 samples gives
    // min(100, 50) = 50.
    const float scale = std::min(room.x / extent.x, room.y / extent.y);
    const glm::vec2 centre = (low + high) * 0.5f;
    for (ShadedVertex& v : vertices) {
        v.position.x = samples.x * 0.5f + (v.position.x - centre.x) * scale;
        v.position.y = samples.y * 0.5f - (v.position.y - centre.y) * scale;
        v.position.z *= scale;
    }
}

struct SampleGrid {
    int width, height;
    std::vector<float> depth;      // nearest z so far; larger is nearer
    std::vector<glm::vec3> colour;
    std::vector<std::uint8_t> isCovered;

    SampleGrid(int w, int h)
        : width(w), height(h), depth(static_cast<std::size_t>(w * h), std::numeric_limits<float>::lowest()),
          colour(static_cast<std::size_t>(w * h), glm::vec3(0.0f)), isCovered(static_cast<std::size_t>(w * h), 0) {}

    // The edge function of p->q at r, as a plane a x + b y + c, so a row steps it by adding a.
    struct Edge {
        float a, b, c;
        [[nodiscard]] float At(float x, float y) const { return a * x + b * y + c; }
    };
    // At(r) is the cross product of q − p and r − p, twice the signed area of the triangle p, q,
    // r. For p (0, 0), q (4, 0) and r (0, −3) it is −12.
    static Edge EdgeOf(glm::vec2 p, glm::vec2 q) { return {-(q.y - p.y), q.x - p.x, (q.y - p.y) * p.x - (q.x - p.x) * p.y}; }

    void Triangle(const ShadedVertex& a, const ShadedVertex& b, const ShadedVertex& c) {
        const glm::vec2 pa(a.position), pb(b.position), pc(c.position);
        const Edge ea = EdgeOf(pb, pc), eb = EdgeOf(pc, pa), ec = EdgeOf(pa, pb);
        const float area = ec.At(pc.x, pc.y);
        // Counter-clockwise faces the viewer in y-up space, so clockwise here, with y down.
        if (area >= 0.0f) return;
        // The area is negative here, and so are the edge values inside the triangle, so the
        // division makes the inside weights positive. They sum to 1, and each is 1 at its own
        // corner.
        const float inverseArea = 1.0f / area;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({pa.x, pb.x, pc.x}))));
        const int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max({pa.x, pb.x, pc.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({pa.y, pb.y, pc.y}))));
        const int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max({pa.y, pb.y, pc.y}))));
        for (int y = y0; y <= y1; ++y) {
            const float py = static_cast<float>(y) + 0.5f, px = static_cast<float>(x0) + 0.5f;
            float wa = ea.At(px, py) * inverseArea, wb = eb.At(px, py) * inverseArea, wc = ec.At(px, py) * inverseArea;
            const float stepA = ea.a * inverseArea, stepB = eb.a * inverseArea, stepC = ec.a * inverseArea;
            // The weights step in the loop header, so a `continue` for an outside or hidden sample
            // still moves them along.
            for (int x = x0; x <= x1; ++x, wa += stepA, wb += stepB, wc += stepC) {
                if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
                const float z = wa * a.position.z + wb * b.position.z + wc * c.position.z;
                const auto at = static_cast<std::size_t>(y * width + x);
                // At equal depth the triangle drawn first stays.
                if (z <= depth[at]) continue;
                depth[at] = z;
                colour[at] = wa * a.colour + wb * b.colour + wc * c.colour;
                isCovered[at] = 1;
            }
        }
    }
};

// Each pixel averages its samples: the covered share is its alpha.
Bitmap Resolve(const SampleGrid& grid, glm::ivec2 size, int samples) {
    Bitmap picture(size.x, size.y);
    const float perPixel = static_cast<float>(samples * samples);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            glm::vec3 sum(0.0f);
            int covered = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const auto at = static_cast<std::size_t>((y * samples + sy) * grid.width + x * samples + sx);
                    if (!grid.isCovered[at]) continue;
                    sum += grid.colour[at];
                    ++covered;
                }
            }
            // The colour is the mean of the covered samples alone, so empty ones do not darken the
            // edges; the share is passed separately. Three covered samples out of four give their
            // mean colour at 0.75.
            if (covered > 0) picture.BlendPixel(x, y, glm::vec4(sum / static_cast<float>(covered), 1.0f), static_cast<float>(covered) / perPixel);
        }
    }
    return picture;
}

// The silhouette grown by `width` pixels, in the rim's colour, under the picture.
Bitmap WithOutline(const Bitmap& picture, float width, glm::vec4 colour) {
    const int w = picture.Width(), h = picture.Height();
    std::vector<float> alpha(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) alpha[static_cast<std::size_t>(y * w + x)] = picture.At(x, y).a;
    }
    struct Tap {
        int dx, dy;
        float weight;  // 1 inside the rim's width, fading over its last pixel
    };
    std::vector<Tap> taps;
    const int reach = static_cast<int>(std::ceil(width));
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            // With width 2, a tap at distance 1 weighs 1, at distance 2 it weighs 0.5, and the
            // corner (2, 2), at about 2.83, is dropped.
            const float weight = std::clamp(width + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.0f, 1.0f);
            if (weight > 0.0f) taps.push_back({dx, dy, weight});
        }
    }
    Bitmap result(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (alpha[static_cast<std::size_t>(y * w + x)] >= 1.0f) continue;  // the picture covers the rim here
            float grown = 0.0f;
            for (const Tap& tap : taps) {
                const int sx = x + tap.dx, sy = y + tap.dy;
                if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                // The strongest tap counts, not the sum, so overlapping taps cannot push the rim's
                // strength above the alpha of the pixels it grows from.
                grown = std::max(grown, alpha[static_cast<std::size_t>(sy * w + sx)] * tap.weight);
            }
            if (grown > 0.0f) result.BlendPixel(x, y, colour, grown);
        }
    }
    result.Draw(picture, {0, 0});
    return result;
}

}  // namespace

Bitmap PaintPortrait(const Model& model, const PortraitDesc& desc) {
    const glm::ivec2 size = glm::max(desc.size, glm::ivec2(1));
    const int samples = std::clamp(desc.samples, 1, 4);
    std::vector<std::uint32_t> indices;
    std::vector<ShadedVertex> vertices = ShadeVertices(model, desc, indices);
    if (vertices.empty() || indices.size() < 3) return Bitmap(size.x, size.y);
    const float outline = std::max(desc.outlinePx, 0.0f);
    // The rim grows outwards from the silhouette, so its width joins the margin, or the border
    // would cut it off. The defaults give 128 × 0.05 + 2 = 8.4 px, which is 16.8 samples a side.
    const float margin = static_cast<float>(std::min(size.x, size.y)) * desc.margin + outline;
    FitToPicture(vertices, glm::vec2(size * samples), margin * static_cast<float>(samples));
    SampleGrid grid(size.x * samples, size.y * samples);
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        grid.Triangle(vertices[a], vertices[b], vertices[c]);
    }
    const Bitmap picture = Resolve(grid, size, samples);
    return outline > 0.0f ? WithOutline(picture, outline, desc.outlineColour) : picture;
}

}  // namespace ember::render
