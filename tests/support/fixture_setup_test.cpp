/*
 * Checks that FailSetup records its reason and throws.
 */
#include "support/fixture_setup.h"

#include <gtest/gtest-spi.h>

namespace ember::testing {
namespace {

void FailTheSetupOfAWorld() {
    try {
        FailSetup("the game scene did not load");
        // Reached only if FailSetup returned; this second failure would break
        // EXPECT_NONFATAL_FAILURE, which accepts exactly one.
        ADD_FAILURE() << "the test went on after its setup failed";
    } catch (const FixtureSetupFailed&) {
    }
}

TEST(FixtureSetup, AFailedSetupFailsTheTestWithItsReasonAndStopsIt) {
    EXPECT_NONFATAL_FAILURE(FailTheSetupOfAWorld(), "test setup failed: the game scene did not load");
}

}  // namespace
}  // namespace ember::testing
