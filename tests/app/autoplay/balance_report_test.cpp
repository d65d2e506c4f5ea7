/*
 * Checks the balance report from two sides. ComputeFigures, FiguresJson and ReportHtml get a tiny
 * run of two sessions whose results can be worked out by hand. The real program is then run
 * through the shell with different worker counts, and its output files are compared.
 */
#include "app/autoplay/balance_report.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace ember::autoplay {
namespace {

// Strengths grow with the level so that a figure taken from the wrong level shows up: level 2 has
// an army of 200 against bots of 80 to 120. A loss earns 210 and a win 300. endTime counts from
// the start of the session, not of the battle.
BattleRecord Battle(int level, int tryNumber, bool isWon, double seconds, double endTime, std::int64_t money, int ads) {
    BattleRecord battle;
    battle.level = level;
    battle.tryNumber = tryNumber;
    battle.isWon = isWon;
    battle.seconds = seconds;
    battle.endTime = endTime;
    battle.money = money;
    battle.earned = isWon ? 300 : 210;
    battle.topUnitLevel = level + 1;
    battle.armyStrength = 100.0 * level;
    battle.weakestBot = 40.0 * level;
    battle.strongestBot = 60.0 * level;
    battle.adsWatched = ads;
    return battle;
}

// Two sessions: one wins both levels at once, the other loses level 2 once.
std::vector<SessionRecord> TinyRun() {
    SessionRecord first{0, 11, false, {Battle(1, 1, true, 30, 60, 700, 1), Battle(2, 1, true, 50, 120, 900, 2)}};
    SessionRecord second{1, 12, true,
                         {Battle(1, 1, true, 40, 60, 650, 0), Battle(2, 1, false, 60, 120, 800, 0), Battle(2, 2, true, 70, 240, 1000, 1)}};
    return {first, second};
}

TEST(BalanceReport, FiguresOfATinyRun) {
    const BalanceFigures figures = ComputeFigures({.sessions = 2, .levels = 2, .seed = 5, .isAdFilled = true, .noise = 0.3f}, TinyRun());
    ASSERT_EQ(figures.levels.size(), 2u);
    // Level 2 was fought three times, for 50, 60 and 70 s, and only the first session won it on
    // its first try.
    const LevelFigures& two = figures.levels[1];
    EXPECT_EQ(two.sessionsReached, 2);
    EXPECT_EQ(two.firstTryWins, 1);
    EXPECT_EQ(two.tries, 3);
    EXPECT_EQ(two.wins, 2);
    EXPECT_DOUBLE_EQ(two.meanSeconds, 60.0);
    EXPECT_DOUBLE_EQ(two.minSeconds, 50.0);
    EXPECT_DOUBLE_EQ(two.maxSeconds, 70.0);
    EXPECT_DOUBLE_EQ(two.armyStrength, 200.0);
    EXPECT_EQ(figures.stuckSessions, 1);
    // The single lost battle earned 210.
    EXPECT_EQ(figures.leastReplayEarnings, 210);
    // Each session counts up to the end of its last battle: 120 s and 240 s, together 0.1 h.
    EXPECT_DOUBLE_EQ(figures.playHours, (120.0 + 240.0) / 3600.0);

    const nlohmann::json json = FiguresJson(figures);
    EXPECT_EQ(json["summary"]["firstLevelWinRate"], 1.0);
    // Level 2 is the lowest, with one first-try win from two sessions; level 1 has two from two.
    EXPECT_EQ(json["summary"]["lowestFirstTryWinRate"], 0.5);
    EXPECT_EQ(json["summary"]["shortestBattleSeconds"], 30.0);
    EXPECT_EQ(json["summary"]["longestBattleSeconds"], 70.0);
    // The last slice of play time (230 to 240 s) holds only the second session, after its third battle.
    ASSERT_EQ(json["overTime"].size(), 24u);
    // The first session ended at 120 s and must drop out of this slice; counted in, its 900 would
    // pull the mean money down to 950.
    EXPECT_EQ(json["overTime"].back()["sessions"], 1);
    EXPECT_EQ(json["overTime"].back()["money"], 1000.0);
    EXPECT_EQ(json["overTime"].back()["adsPerHour"], 360.0);  // one advertisement in 10 s of play
}

TEST(BalanceReport, ThePageIsSelfContainedAndRepeatable) {
    const BalanceFigures figures = ComputeFigures({.sessions = 2, .levels = 2, .seed = 5, .isAdFilled = false, .noise = 0.3f}, TinyRun());
    const std::string html = ReportHtml(figures);
    EXPECT_EQ(html, ReportHtml(ComputeFigures(figures.run, TinyRun())));
    // Each of these would run a script or could point outside the page.
    for (const char* forbidden : {"<script", "src=", "href=", "@import", "url("}) {
        EXPECT_EQ(html.find(forbidden), std::string::npos) << forbidden;
    }
    std::size_t charts = 0;
    // Searching on from at + 1 steps past the match just counted, otherwise the loop would never
    // end.
    for (std::size_t at = html.find("<svg"); at != std::string::npos; at = html.find("<svg", at + 1)) ++charts;
    EXPECT_EQ(charts, 6u);
}

// Binary mode keeps the bytes as written. A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The real program: the same seed with one worker and with four gives the same figures.
TEST(Autoplay, TheSameSeedGivesTheSameFiguresWithOneOrFourWorkers) {
    const std::string dir = testing::TempDir();
    const auto run = [&](int jobs) {
        // The worker count is part of the name, so the second run does not overwrite the first.
        const std::string json = dir + "autoplay-jobs-" + std::to_string(jobs) + ".json";
        const std::string command = std::string(EMBER_BINARY) + " --headless --autoplay 4 --levels 2 --seed 9 --ads fill --jobs " +
                                    std::to_string(jobs) + " --json " + json + " --report " + json + ".html >/dev/null 2>&1";
        // EXPECT rather than ASSERT, which cannot be used in a lambda that returns a value.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return std::pair(ReadAll(json), ReadAll(json + ".html"));
    };
    const auto one = run(1);
    const auto four = run(4);
    // Two runs that wrote nothing would compare equal below, so emptiness is ruled out first.
    ASSERT_FALSE(one.first.empty());
    // Covers the JSON and the page, so neither may contain anything that varies with the worker
    // count or the time of the run.
    EXPECT_EQ(one, four);
    // With exceptions turned off, malformed text gives a discarded value, and the next line prints
    // the text itself.
    const nlohmann::json figures = nlohmann::json::parse(one.first, nullptr, false);
    ASSERT_FALSE(figures.is_discarded()) << one.first;
    // A figure the report lost fails here by name: [] on a const JSON would read out of bounds.
    const auto figure = [&](const char* pointer) {
        const nlohmann::json::json_pointer at(pointer);
        return figures.contains(at) ? figures.at(at) : nlohmann::json("missing " + std::string(pointer));
    };
    EXPECT_EQ(figure("/run/sessions"), 4);
    EXPECT_EQ(figure("/levels/0/sessionsReached"), 4);
    EXPECT_EQ(figure("/summary/stuckSessions"), 0);
}

}  // namespace
}  // namespace ember::autoplay
