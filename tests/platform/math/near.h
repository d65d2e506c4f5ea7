/*
 * Vectors are compared component by component and rotations by the angle between them. The results
 * are meant for EXPECT_TRUE, and the text of both values is built only on failure.
 */
#pragma once
// Closeness checks for glm values that print both sides when they fail.
#include <cmath>
#include <sstream>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "platform/math/rotation.h"

namespace ember::testing {

template <int N>
std::string Text(const glm::vec<N, float>& v) {
    std::ostringstream out;
    out << '(';
    for (int i = 0; i < N; ++i) out << (i > 0 ? ", " : "") << v[i];
    out << ')';
    return out.str();
}

// Prints w first, the order in which these tests also construct glm::quat.
inline std::string Text(const glm::quat& q) { return "quat" + Text(glm::vec4(q.w, q.x, q.y, q.z)); }

template <int N>
::testing::AssertionResult VecNear(const glm::vec<N, float>& actual, const glm::vec<N, float>& expected,
                                   float tolerance) {
    for (int i = 0; i < N; ++i) {
        // Written as a negated <= so that a NaN component fails; a plain > would let it through.
        // The tolerance applies to each component, not to the distance.
        if (!(std::abs(actual[i] - expected[i]) <= tolerance)) {
            return ::testing::AssertionFailure()
                   << Text(actual) << " is not within " << tolerance << " of " << Text(expected);
        }
    }
    return ::testing::AssertionSuccess();
}

/// The two quaternions turn things the same way (q and -q are the same rotation).
inline ::testing::AssertionResult SameRotation(const glm::quat& actual, const glm::quat& expected,
                                               float toleranceDegrees = 1e-3f) {
    const float angle = math::AngleBetween(actual, expected);
    // A NaN angle fails this comparison too and ends in the failure below.
    if (angle <= toleranceDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Text(actual) << " is " << angle << " degrees from "
                                         << Text(expected);
}

}  // namespace ember::testing
