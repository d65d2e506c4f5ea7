/*
 * Checks that a LogCapture receives the bare text of lines logged while it lives, also when
 * captures nest, and that the log file holds the same text behind a UTC stamp.
 */
#include "platform/log/log.h"

#include <fstream>
#include <string>
#include <string_view>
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
    // The outer capture also gets the line logged while the inner one was alive, so nesting does
    // not divert lines.
    EXPECT_EQ(outer.Lines().size(), 2u);
    EXPECT_TRUE(outer.Contains("No object"));
}

}  // namespace ember::log

namespace ember::log {

// "2026-12-25T03:41:07.123Z ": digits where the pattern has a 9, the other characters as they stand.
bool StartsWithUtcStamp(std::string_view line) {
    constexpr std::string_view kPattern = "9999-99-99T99:99:99.999Z ";
    // Keeps line[i] in range below; a line made of the stamp alone still passes.
    if (line.size() < kPattern.size()) return false;
    for (std::size_t i = 0; i < kPattern.size(); ++i) {
        const bool isDigit = line[i] >= '0' && line[i] <= '9';
        if (kPattern[i] == '9' ? !isDigit : line[i] != kPattern[i]) return false;
    }
    return true;
}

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
    std::vector<std::string> texts;
    for (std::string line; std::getline(in, line);) {
        ASSERT_TRUE(StartsWithUtcStamp(line)) << line;
        // The stamp and its trailing space take 25 characters. A line logged with empty text is
        // exactly that long, and substr(25) then gives an empty string.
        texts.push_back(line.substr(25));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Game data saved!", ""}));
    // Position 10 holds a space where the pattern demands a T.
    EXPECT_FALSE(StartsWithUtcStamp("2026-12-25 03:41:07.123Z x")) << "the pattern itself";
}

}  // namespace ember::log
