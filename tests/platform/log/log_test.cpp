#include "platform/log/log.h"

#include <gtest/gtest.h>

namespace ember::log {

TEST(Log, CapturesNestAndEachSeesTheLinesOfItsLifetime) {
    LogCapture outer;
    Line("first");
    {
        LogCapture inner;
        Linef("No object: {}", "Dragon");
        EXPECT_EQ(inner.Lines(), std::vector<std::string>{"No object: Dragon"});
    }
    EXPECT_EQ(outer.Lines().size(), 2u);
    EXPECT_TRUE(outer.Contains("No object"));
}

}  // namespace ember::log
