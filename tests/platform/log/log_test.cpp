#include "platform/log/log.h"

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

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

namespace ember::log {

TEST(Log, EveryLineOfTheFileStartsWithAUtcTimestampInMilliseconds) {
    testing::TempFolder folder;
    const auto path = folder / "emberclash.log";
    {
        LogCapture quiet;
        ASSERT_TRUE(OpenFile(path));
        Line("Game data saved!");
        Line("");
        OpenFile({});
        EXPECT_EQ(quiet.Lines(), (std::vector<std::string>{"Game data saved!", ""})) << "captures see the text alone";
    }
    std::ifstream in(path);
    const std::regex stamped(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z (.*))");
    std::vector<std::string> texts;
    for (std::string line; std::getline(in, line);) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, stamped)) << line;
        texts.push_back(match[1]);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Game data saved!", ""}));
}

}  // namespace ember::log
