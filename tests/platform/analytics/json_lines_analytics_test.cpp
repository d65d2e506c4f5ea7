#include "platform/analytics/json_lines_analytics.h"

#include <fstream>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "support/temp_folder.h"

namespace ember::analytics {
namespace {

std::vector<std::string> LinesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string FixedClock() { return "2026-12-25T03:40:40.123Z"; }

TEST(JsonLinesAnalytics, EventsWaitInTheBufferUntilSentThenBecomeOneLineEachWithKeysInOrder) {
    testsupport::TempFolder folder;
    const auto file = folder / "analytics.jsonl";
    JsonLinesAnalytics reporter(file, FixedClock);
    reporter.ReportEvent("level_start", {{"level_number", 3}, {"level_name", std::string("3_Snow")}, {"a", 1}});
    reporter.ReportEvent("lobby_finish", {{"lobby_name", std::string("3_Snow")}});
    EXPECT_FALSE(std::filesystem::exists(file)) << "buffered";
    EXPECT_TRUE(reporter.SentEvents().empty());
    reporter.SendBuffer();
    const std::vector<std::string> lines = LinesOf(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              R"({"time":"2026-12-25T03:40:40.123Z","event":"level_start","parameters":{"level_number":3,"level_name":"3_Snow","a":1}})");
    EXPECT_EQ(lines[1], R"({"time":"2026-12-25T03:40:40.123Z","event":"lobby_finish","parameters":{"lobby_name":"3_Snow"}})");
    EXPECT_EQ(reporter.SentEvents().size(), 2u);

    reporter.ReportEvent("level_finish", {{"result", std::string("win")}});
    reporter.SendBuffer();
    EXPECT_EQ(LinesOf(file).size(), 3u) << "appended";
}

TEST(JsonLinesAnalytics, WhatIsStillBufferedIsWrittenWhenTheReporterGoesAway) {
    testsupport::TempFolder folder;
    const auto file = folder / "analytics.jsonl";
    { JsonLinesAnalytics(file, FixedClock).ReportEvent("lobby_start", {{"lobby_name", std::string("1_Grassland")}}); }
    EXPECT_EQ(LinesOf(file).size(), 1u);
}

TEST(JsonLinesAnalytics, TheRealClockWritesUtcWithMilliseconds) {
    EXPECT_TRUE(std::regex_match(UtcTimestamp(), std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)"))) << UtcTimestamp();
}

TEST(JsonLinesAnalytics, AnUnwritableFileCostsOneLogLineAndNeverStopsReporting) {
    log::LogCapture log;
    testsupport::TempFolder folder;
    const auto file = folder / "no-such-folder" / "analytics.jsonl";
    JsonLinesAnalytics reporter(file, FixedClock);
    for (int i = 0; i < 3; ++i) {
        reporter.ReportEvent("lobby_start", {{"lobby_name", std::string("1_Grassland")}});
        reporter.SendBuffer();
    }
    const auto failures = std::count_if(log.Lines().begin(), log.Lines().end(), [](const std::string& line) {
        return line.starts_with("Analytics events could not be written to ");
    });
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(reporter.SentEvents().size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(file));

    std::filesystem::create_directory(folder / "no-such-folder");  // writable again
    reporter.ReportEvent("lobby_start", {{"lobby_name", std::string("1_Grassland")}});
    reporter.SendBuffer();
    EXPECT_EQ(LinesOf(file).size(), 1u);
}

}  // namespace
}  // namespace ember::analytics
