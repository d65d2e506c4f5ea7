#pragma once
// The six planes of a camera's view volume, for throwing away objects that cannot show.
#include <array>

#include <glm/glm.hpp>

namespace ember::render {

class Frustum {
public:
    /// From a combined projection × view matrix (OpenGL clip conventions, depth −1..1).
    explicit Frustum(const glm::mat4& viewProjection);

    /// False only when the sphere lies wholly outside one plane; a sphere touching the volume is kept.
    /// A negative radius counts as a point.
    [[nodiscard]] bool IntersectsSphere(glm::vec3 centre, float radius) const;

private:
    std::array<glm::vec4, 6> planes_;  // xyz: inward unit normal, w: distance; inside when dot + w ≥ 0
};

}  // namespace ember::render
