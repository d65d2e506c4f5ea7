#include "platform/physics/shape_overlap.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace ember::physics {
namespace {

// Added to the absolute rotation terms of the box-box test: when two edges are near parallel
// their cross product is near zero and rounding could call touching boxes apart (the usual fix).
inline constexpr float kParallelSlack = 1.0e-6f;

// Spheres and capsules are segments with a radius; a sphere's segment has no length.
struct Round {
    glm::vec3 start;
    glm::vec3 end;
    float radius;
};

Round AsRound(const PlacedShape& placed) {
    const float halfSegment = placed.shape.kind == ShapeKind::Capsule
                                  ? std::max(0.0f, 0.5f * placed.shape.height - placed.shape.radius)
                                  : 0.0f;
    const glm::vec3 axis = placed.rotation * glm::vec3(0.0f, halfSegment, 0.0f);
    return {placed.centre - axis, placed.centre + axis, placed.shape.radius};
}

// Squared distance between segments [p1, q1] and [p2, q2], either possibly a point: the closest
// points by the parameter of each segment, clamped (the standard closed form).
float SegmentSegmentDistance2(glm::vec3 p1, glm::vec3 q1, glm::vec3 p2, glm::vec3 q2) {
    const glm::vec3 d1 = q1 - p1;
    const glm::vec3 d2 = q2 - p2;
    const glm::vec3 r = p1 - p2;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= 0.0f && e <= 0.0f) return glm::dot(r, r);
    if (a <= 0.0f) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= 0.0f) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denominator = a * e - b * b;  // 0 when parallel: any s will do, take 0
            s = denominator > 0.0f ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const glm::vec3 gap = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(gap, gap);
}

float PointBoxDistance2(glm::vec3 point, glm::vec3 halfExtents) {
    const glm::vec3 outside = glm::max(glm::abs(point) - halfExtents, glm::vec3(0.0f));
    return glm::dot(outside, outside);
}

// Squared distance from the segment start + t × delta (t in [0, 1]) to a box centred on the origin.
// Between the t where the segment crosses a face plane, each axis stays below, within or above
// the box, so the squared distance is one quadratic there: minimise each piece in closed form.
float SegmentBoxDistance2(glm::vec3 start, glm::vec3 delta, glm::vec3 halfExtents) {
    float cuts[8] = {0.0f, 1.0f};  // 0, 1 and up to six face crossings, sorted
    int count = 2;
    for (int axis = 0; axis < 3; ++axis) {
        if (delta[axis] == 0.0f) continue;
        for (const float plane : {-halfExtents[axis], halfExtents[axis]}) {
            const float t = (plane - start[axis]) / delta[axis];
            if (!(t > 0.0f && t < 1.0f)) continue;
            int at = count++;  // insertion keeps the few cuts in order
            for (; at > 0 && cuts[at - 1] > t; --at) cuts[at] = cuts[at - 1];
            cuts[at] = t;
        }
    }
    float best = PointBoxDistance2(start, halfExtents);
    for (int i = 0; i + 1 < count; ++i) {
        const float from = cuts[i];
        const float to = cuts[i + 1];
        const glm::vec3 middle = start + delta * (0.5f * (from + to));
        float slope = 0.0f;  // the piece is Σ (offset + t × delta)² over the axes outside the box
        float curvature = 0.0f;
        for (int axis = 0; axis < 3; ++axis) {
            float offset = 0.0f;
            if (middle[axis] > halfExtents[axis]) {
                offset = start[axis] - halfExtents[axis];
            } else if (middle[axis] < -halfExtents[axis]) {
                offset = start[axis] + halfExtents[axis];
            } else {
                continue;
            }
            slope += offset * delta[axis];
            curvature += delta[axis] * delta[axis];
        }
        const float t = curvature > 0.0f ? std::clamp(-slope / curvature, from, to) : from;
        best = std::min({best, PointBoxDistance2(start + delta * t, halfExtents),
                         PointBoxDistance2(start + delta * to, halfExtents)});
    }
    return best;
}

bool RoundRoundOverlap(const Round& a, const Round& b) {
    const float reach = a.radius + b.radius;
    return SegmentSegmentDistance2(a.start, a.end, b.start, b.end) <= reach * reach;
}

bool BoxRoundOverlap(const PlacedShape& box, const Round& round) {
    const glm::quat toLocal = glm::conjugate(box.rotation);
    const glm::vec3 start = toLocal * (round.start - box.centre);
    const glm::vec3 end = toLocal * (round.end - box.centre);
    return SegmentBoxDistance2(start, end - start, box.shape.halfExtents) <= round.radius * round.radius;
}

// Separating-axis test over the 15 candidate axes, in box a's frame.
bool BoxBoxOverlap(const PlacedShape& a, const PlacedShape& b) {
    const glm::vec3 ha = a.shape.halfExtents;
    const glm::vec3 hb = b.shape.halfExtents;
    const glm::mat3 axesA = glm::mat3_cast(a.rotation);
    const glm::mat3 axesB = glm::mat3_cast(b.rotation);
    glm::mat3 r;     // r[i][j] = axis i of a · axis j of b
    glm::mat3 absR;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(axesA[i], axesB[j]);
            absR[i][j] = std::abs(r[i][j]) + kParallelSlack;
        }
    }
    const glm::vec3 gap = b.centre - a.centre;
    const glm::vec3 t(glm::dot(gap, axesA[0]), glm::dot(gap, axesA[1]), glm::dot(gap, axesA[2]));
    for (int i = 0; i < 3; ++i) {  // the axes of a
        const float rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
        if (std::abs(t[i]) > ha[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {  // the axes of b
        const float ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + hb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {  // edge of a × edge of b
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
            const float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace

bool ShapesOverlap(const PlacedShape& a, const PlacedShape& b) {
    const bool aIsBox = a.shape.kind == ShapeKind::Box;
    const bool bIsBox = b.shape.kind == ShapeKind::Box;
    if (aIsBox && bIsBox) return BoxBoxOverlap(a, b);
    if (aIsBox) return BoxRoundOverlap(a, AsRound(b));
    if (bIsBox) return BoxRoundOverlap(b, AsRound(a));
    return RoundRoundOverlap(AsRound(a), AsRound(b));
}

}  // namespace ember::physics
