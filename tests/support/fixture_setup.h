#pragma once
// A test world whose setup went wrong ends the test at once, with the reason: running on would
// only crash later, far from the cause. Constructors cannot use ASSERT_*, so the failure is
// recorded and the test body left by an exception, which GoogleTest reports with the test.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace ember::testing {

struct FixtureSetupFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Fails the running test with `reason` and stops it.
[[noreturn]] inline void FailSetup(const std::string& reason) {
    ADD_FAILURE() << "test setup failed: " << reason;
    throw FixtureSetupFailed(reason);
}

}  // namespace ember::testing
