/*
 * Tests sphere culling with one simple camera and a table of spheres whose distance to the view's
 * planes is easy to work out by hand.
 */
#include "platform/render/frustum.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace ember::render {
namespace {

TEST(Frustum, KeepsSpheresThatTouchTheViewAndDropsTheRest) {
    // A camera at the origin looking down −Z with a 90° field of view, near 1, far 100.
    const Frustum frustum(glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f) *
                          glm::lookAt(glm::vec3(0.0f), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0)));
    struct Case {
        glm::vec3 centre;
        float radius;
        bool isVisible;
        const char* what;
    };
    // At depth 10 the view reaches 10 units to each side. The sphere at x = 10.5 is 0.5 / √2 ≈
    // 0.35 outside the slanted plane, less than its radius 1, so it shows; at x = 25 the distance
    // is about 10.6 and it is dropped.
    const Case kCases[] = {
        {{0, 0, -10}, 1.0f, true, "straight ahead"},
        {{0, 0, 10}, 1.0f, false, "behind"},
        {{0, 0, -0.5f}, 1.0f, true, "straddling the near plane"},
        {{0, 0, -105}, 1.0f, false, "past the far plane"},
        {{0, 0, -100.5f}, 1.0f, true, "touching the far plane"},
        {{25, 0, -10}, 1.0f, false, "far to the right"},
        {{10.5f, 0, -10}, 1.0f, true, "poking in from the right edge"},
        {{0, -30, -10}, 5.0f, false, "well below"},
        {{0, 0, -10}, -3.0f, true, "a negative radius is a point"},
    };
    for (const Case& c : kCases) EXPECT_EQ(frustum.IntersectsSphere(c.centre, c.radius), c.isVisible) << c.what;
}

}  // namespace
}  // namespace ember::render
