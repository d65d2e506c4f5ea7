#include "platform/render/frustum.h"

#include <algorithm>

namespace ember::render {

Frustum::Frustum(const glm::mat4& viewProjection) {
    // Gribb and Hartmann: each plane is the last row of the matrix plus or minus another row.
    const glm::mat4 m = glm::transpose(viewProjection);
    planes_ = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (glm::vec4& plane : planes_) {
        const float length = glm::length(glm::vec3(plane));
        if (length > 0.0f) plane /= length;
    }
}

bool Frustum::IntersectsSphere(glm::vec3 centre, float radius) const {
    const float r = std::max(radius, 0.0f);
    for (const glm::vec4& plane : planes_) {
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -r) return false;
    }
    return true;
}

}  // namespace ember::render
