#pragma once
#include <glm/vec3.hpp>

namespace ember::math {

/// A half-line in world space: the points origin + direction * d for d >= 0.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length wherever a Ray is produced

    [[nodiscard]] glm::vec3 PointAt(float distance) const { return origin + direction * distance; }
};

}  // namespace ember::math
