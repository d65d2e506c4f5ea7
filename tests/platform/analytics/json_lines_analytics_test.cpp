/*
 * Reports events to a JSON-lines reporter in a temporary folder and reads the file back to check
 * what was written and when. Events collect in a buffer, and either SendBuffer or the reporter's
 * destruction moves them to the file, one line each. A fixed clock is handed in so that whole
 * lines can be compared as text, while the real clock is checked for its shape alone. The failure
 * test shows that an event counts as sent even when its write failed.
 */
#include "platform/analytics/json_lines_analytics.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "support/temp_folder.h"

namespace ember::analytics {
namespace {

// A file that is missing or cannot be opened gives an empty list, not an error. The newline that
// ends the last line adds no empty entry.
std::vector<std::string> LinesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string FixedClock() { return "2026-12-25T03:40:40.123Z"; }

TEST(JsonLinesAnalytics, EventsWaitInTheBufferUntilSentThenBecomeOneLineEachWithKeysInOrder) {
    testing::TempFolder folder;
    const auto file = folder / "analytics.jsonl";
    JsonLinesAnalytics reporter(file, FixedClock);
    // "a" is given last on purpose: sorted keys would put it first, so the expected line proves
    // that parameters keep the order in which they were reported.
    reporter.ReportEvent("level_start", {{"level_number", 3}, {"level_name", std::string("3_Snow")}, {"a", 1}});
    reporter.ReportEvent("lobby_finish", {{"lobby_name", std::string("3_Snow")}});
    EXPECT_FALSE(std::filesystem::exists(file)) << "buffered";
    EXPECT_TRUE(reporter.SentEvents().empty());
    reporter.SendBuffer();
    const std::vector<std::string> lines = LinesOf(file);
    // Stops the test on a wrong count, since the next checks index into the list.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              R"({"time":"2026-12-25T03:40:40.123Z","event":"level_start","parameters":{"level_number":3,"level_name":"3_Snow","a":1}})");
    EXPECT_EQ(lines[1], R"({"time":"2026-12-25T03:40:40.123Z","event":"lobby_finish","parameters":{"lobby_name":"3_Snow"}})");
    EXPECT_EQ(reporter.SentEvents().size(), 2u);

    reporter.ReportEvent("level_finish", {{"result", std::string("win")}});
    reporter.SendBuffer();
    EXPECT_EQ(LinesOf(file).size(), 3u) << "appended";
}

// The reporter is a temporary that dies at the end of its statement, so its destructor has written
// the file before the lines are counted. SendBuffer is never called here.
TEST(JsonLinesAnalytics, WhatIsStillBufferedIsWrittenWhenTheReporterGoesAway) {
    testing::TempFolder folder;
    const auto file = folder / "analytics.jsonl";
    { JsonLinesAnalytics(file, FixedClock).ReportEvent("lobby_start", {{"lobby_name", std::string("1_Grassland")}}); }
    EXPECT_EQ(LinesOf(file).size(), 1u);
}

// The stamp's shape, digit by digit: "2026-12-25T03:40:40.123Z" with every digit a '9'.
bool HasTimestampShape(const std::string& text) {
    constexpr std::string_view kShape = "9999-99-99T99:99:99.999Z";
    // Equal lengths keep the index below within both strings.
    if (text.size() != kShape.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cast matters because isdigit is undefined for negative values, which a plain char
        // can hold. Only the shape is tested: a month of 99 would pass.
        const bool fits = kShape[i] == '9' ? std::isdigit(static_cast<unsigned char>(text[i])) != 0 : text[i] == kShape[i];
        if (!fits) return false;
    }
    return true;
}

TEST(JsonLinesAnalytics, TheRealClockWritesUtcWithMilliseconds) {
    const std::string stamp = UtcTimestamp();
    EXPECT_TRUE(HasTimestampShape(stamp)) << stamp;
    // Shows that the helper can refuse: here a space stands where the 'T' belongs.
    EXPECT_FALSE(HasTimestampShape("2026-12-25 03:40:40.123Z"));
}

TEST(JsonLinesAnalytics, AnUnwritableFileCostsOneLogLineAndNeverStopsReporting) {
    log::LogCapture log;
    testing::TempFolder folder;
    const auto file = folder / "no-such-folder" / "analytics.jsonl";
    JsonLinesAnalytics reporter(file, FixedClock);
    for (int i = 0; i < 3; ++i) {
        reporter.ReportEvent("lobby_start", {{"lobby_name", std::string("1_Grassland")}});
        reporter.SendBuffer();
    }
    // Only the start of the line is compared, so whatever follows it is free to vary.
    const auto failures = std::count_if(log.Lines().begin(), log.Lines().end(), [](const std::string& line) {
        return line.starts_with("Analytics events could not be written to ");
    });
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(reporter.SentEvents().size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(file));

    std::filesystem::create_directory(folder / "no-such-folder");  // writable again
    reporter.ReportEvent("lobby_start", {{"lobby_name", std::string("1_Grassland")}});
    reporter.SendBuffer();
    // One line, not four: the three events whose writes failed are not kept for another try, and
    // the reporter recovers without being rebuilt.
    EXPECT_EQ(LinesOf(file).size(), 1u);
}

}  // namespace
}  // namespace ember::analytics
