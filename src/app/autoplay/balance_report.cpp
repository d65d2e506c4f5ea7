/*
 * Reduces the records of all sessions to BalanceFigures and renders those as JSON or as an HTML
 * page with charts. ComputeFigures does the arithmetic: PerLevel groups battles by level, OverTime
 * cuts the play time into equal slices, and the run's totals are added last. FiguresJson and
 * ReportHtml only read the result, and the page takes its summary table from FiguresJson, so both
 * outputs show the same rounded numbers. The battles of a session must be in order of their end
 * times, because SessionEnd takes the last one and LastBy stops at the first that is too late.
 */
#include "app/autoplay/balance_report.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <fmt/format.h>

#include "app/autoplay/svg_plot.h"

namespace ember::autoplay {
namespace {

constexpr int kTimeSlices = 24;            // the play-time charts' resolution
constexpr double kSecondsPerHour = 3600.0;
constexpr double kFigureStep = 1e-3;       // JSON figures are rounded to this, for a readable file

// For example 0.12345 becomes 123 and then 0.123. It divides by 1000 instead of multiplying by
// 0.001, because 0.001 has no exact double and the product could print with a long tail of digits.
double Round(double value) { return std::round(value / kFigureStep) / (1.0 / kFigureStep); }  // the nearest double to the rounded figure

// Gives 0 when there is nothing to divide by, so 3 of 4 is 0.75 and 0 of 0 is 0.
double Rate(int part, int whole) { return whole > 0 ? static_cast<double>(part) / whole : 0.0; }

// The moment the player was back in the lobby after the last recorded battle. A battle in which
// the session got stuck is not recorded, so its time is not counted, and a session without battles
// ends at 0.
double SessionEnd(const SessionRecord& session) { return session.battles.empty() ? 0.0 : session.battles.back().endTime; }

// The last battle that ended by `time`, or null before the first.
const BattleRecord* LastBy(const SessionRecord& session, double time) {
    const BattleRecord* last = nullptr;
    for (const BattleRecord& battle : session.battles) {
        // The early stop relies on ascending end times. With battles ending at 40, 95 and 160 s,
        // time 100 gives the one at 95 and time 30 gives null; a battle ending exactly at `time`
        // counts.
        if (battle.endTime > time) break;
        last = &battle;
    }
    return last;
}

// One pass gathers sums and counts, a second turns the sums into means. The strength fields hold
// sums until then, while the seconds are summed in a map of their own. The ordered map makes the
// levels come out by rising number, which FiguresJson relies on for its first level.
std::vector<LevelFigures> PerLevel(const std::vector<SessionRecord>& sessions) {
    std::map<int, LevelFigures> levels;
    std::map<int, double> secondsSum;
    for (const SessionRecord& session : sessions) {
        for (const BattleRecord& battle : session.battles) {
            LevelFigures& level = levels[battle.level];
            level.level = battle.level;
            // Must be read before `tries` is counted up. The first battle sets minSeconds
            // outright, since its starting value of 0 would otherwise win every comparison.
            const bool isFirst = level.tries == 0;
            ++level.tries;
            level.wins += battle.isWon ? 1 : 0;
            secondsSum[battle.level] += battle.seconds;
            level.minSeconds = isFirst ? battle.seconds : std::min(level.minSeconds, battle.seconds);
            level.maxSeconds = std::max(level.maxSeconds, battle.seconds);
            // -1 means no loss seen yet, so the first loss is taken as it is: losses paying 50, 30
            // and 40 leave 50, 30 and 30.
            if (!battle.isWon && (level.leastLossEarnings < 0 || battle.earned < level.leastLossEarnings)) level.leastLossEarnings = battle.earned;
            // Try 1 occurs once per session and level, so from here on sessions are counted, not
            // battles. Replays add to tries, wins and lengths above but leave the strengths alone,
            // so a player who needs many tries does not weigh more in those means.
            if (battle.tryNumber != 1) continue;
            ++level.sessionsReached;
            level.firstTryWins += battle.isWon ? 1 : 0;
            level.armyStrength += battle.armyStrength;
            level.weakestBot += battle.weakestBot;
            level.strongestBot += battle.strongestBot;
        }
    }
    std::vector<LevelFigures> out;
    for (auto& [number, level] : levels) {
        // An entry exists only because a battle created it, so `tries` is at least 1.
        level.meanSeconds = secondsSum[number] / level.tries;
        const double reached = std::max(level.sessionsReached, 1);
        level.armyStrength /= reached;
        level.weakestBot /= reached;
        level.strongestBot /= reached;
        out.push_back(level);
    }
    return out;
}

std::vector<TimeFigures> OverTime(const std::vector<SessionRecord>& sessions) {
    double longest = 0.0;
    for (const SessionRecord& session : sessions) longest = std::max(longest, SessionEnd(session));
    std::vector<TimeFigures> out;
    // Without a finished battle there is no time to cut up, and the charts get no points.
    if (longest <= 0.0) return out;
    // The longest session sets the width for all: 4800 s give slices of 200 s, and the third
    // covers 400 to 600 s.
    const double slice = longest / kTimeSlices;
    for (int i = 1; i <= kTimeSlices; ++i) {
        TimeFigures figures;
        figures.time = slice * i;
        const double from = slice * (i - 1);
        double hours = 0.0;
        int ads = 0;
        for (const SessionRecord& session : sessions) {
            const double end = SessionEnd(session);
            // A session that was over when the slice began adds no time, no advertisements and no
            // share to the means.
            if (end <= from) continue;
            // Counts just the part of the slice that was played: a session ending at 500 s adds
            // 100 s to the slice from 400 to 600 s.
            hours += (std::min(end, figures.time) - from) / kSecondsPerHour;
            const BattleRecord* now = LastBy(session, figures.time);
            const BattleRecord* before = LastBy(session, from);
            // adsWatched is a running total for the session, so the difference between the slice's
            // two ends is what the slice added. Advertisements are booked when their battle ends,
            // not when they were shown.
            ads += (now != nullptr ? now->adsWatched : 0) - (before != nullptr ? before->adsWatched : 0);
            // A session still in its first battle has no money or unit level to report yet. Its
            // play time is already in `hours`, but it stays out of the count that divides the
            // means.
            if (now == nullptr) continue;
            ++figures.sessions;
            figures.money += static_cast<double>(now->money);
            figures.topUnitLevel += now->topUnitLevel;
        }
        if (figures.sessions > 0) {
            figures.money /= figures.sessions;
            figures.topUnitLevel /= figures.sessions;
        }
        // Divides by the hours all sessions together played in the slice, so 2 advertisements in
        // half an hour give 4 per hour.
        figures.adsPerHour = hours > 0.0 ? ads / hours : 0.0;
        out.push_back(figures);
    }
    return out;
}

}  // namespace

// The run's description is passed through as given, so the number of sessions in the report is the
// number asked for and is not counted from the records.
BalanceFigures ComputeFigures(const RunDesc& run, const std::vector<SessionRecord>& sessions) {
    BalanceFigures figures;
    figures.run = run;
    figures.levels = PerLevel(sessions);
    figures.overTime = OverTime(sessions);
    for (const SessionRecord& session : sessions) {
        figures.stuckSessions += session.isStuck ? 1 : 0;
        figures.playHours += SessionEnd(session) / kSecondsPerHour;
        for (const BattleRecord& battle : session.battles) {
            // Only losses count towards the least earnings; with no loss in any session the figure
            // stays at -1.
            if (battle.isWon) continue;
            if (figures.leastReplayEarnings < 0 || battle.earned < figures.leastReplayEarnings) figures.leastReplayEarnings = battle.earned;
        }
    }
    return figures;
}

nlohmann::json FiguresJson(const BalanceFigures& figures) {
    nlohmann::json levels = nlohmann::json::array();
    // lowestFirstTry starts at 1.0, the highest a rate can be, so that any real rate replaces it.
    double shortest = 0.0, longest = 0.0, lowestFirstTry = 1.0;
    for (const LevelFigures& level : figures.levels) {
        const double firstTry = Rate(level.firstTryWins, level.sessionsReached);
        // `levels` is the output array, still empty just for the first level, which therefore sets
        // `shortest` outright. This has to come before the push_back below.
        shortest = levels.empty() ? level.minSeconds : std::min(shortest, level.minSeconds);
        longest = std::max(longest, level.maxSeconds);
        // Rate gives 0 for a level without first tries, which would pass for the worst level, so
        // such a level is left out.
        if (level.sessionsReached > 0) lowestFirstTry = std::min(lowestFirstTry, firstTry);
        levels.push_back({{"level", level.level}, {"sessionsReached", level.sessionsReached},
                          {"firstTryWinRate", Round(firstTry)}, {"tries", level.tries}, {"wins", level.wins},
                          {"winRate", Round(Rate(level.wins, level.tries))},
                          {"battleSeconds", {{"mean", Round(level.meanSeconds)}, {"min", Round(level.minSeconds)}, {"max", Round(level.maxSeconds)}}},
                          {"armyStrength", Round(level.armyStrength)}, {"leastLossEarnings", level.leastLossEarnings},
                          {"botStrength", {{"weakest", Round(level.weakestBot)}, {"strongest", Round(level.strongestBot)}}}});
    }
    nlohmann::json overTime = nlohmann::json::array();
    // Every slice goes into the JSON, even one without sessions, whose means are then 0;
    // `sessions` tells the reader which those are.
    for (const TimeFigures& slice : figures.overTime) {
        overTime.push_back({{"time", Round(slice.time)}, {"sessions", slice.sessions}, {"money", Round(slice.money)},
                            {"topUnitLevel", Round(slice.topUnitLevel)}, {"adsPerHour", Round(slice.adsPerHour)}});
    }
    // The levels are sorted by number, so the first entry is the lowest level fought on.
    const double firstLevel = figures.levels.empty() ? 0.0 : Rate(figures.levels[0].firstTryWins, figures.levels[0].sessionsReached);
    // With no levels the lowest rate is written as 0, not as its starting value of 1.0. Earnings
    // are whole numbers and go in unrounded, -1 included.
    return {{"run", {{"sessions", figures.run.sessions}, {"levels", figures.run.levels}, {"seed", figures.run.seed},
                     {"ads", figures.run.isAdFilled ? "fill" : "none"}, {"noise", Round(figures.run.noise)},
                     {"merges", figures.run.isMerging}}},
            {"summary", {{"firstLevelWinRate", Round(firstLevel)}, {"lowestFirstTryWinRate", Round(figures.levels.empty() ? 0.0 : lowestFirstTry)},
                         {"shortestBattleSeconds", Round(shortest)}, {"longestBattleSeconds", Round(longest)},
                         {"leastReplayEarnings", figures.leastReplayEarnings}, {"stuckSessions", figures.stuckSessions},
                         {"playHours", Round(figures.playHours)}}},
            {"levels", std::move(levels)},
            {"overTime", std::move(overTime)}};
}

namespace {

std::string WinRatePlot(const BalanceFigures& figures) {
    SvgPlot plot("Wins per level", "level", "share of sessions");
    std::vector<PlotPoint> firstTry, overall, labelAt;
    std::vector<std::string> tries;
    for (const LevelFigures& level : figures.levels) {
        // The two rates have different bases. If 10 sessions reach a level, 6 win at once and all
        // win within 14 battles, the bar stands at 0.6 of the sessions and the line at 10/14,
        // about 0.71 of the battles.
        firstTry.push_back({static_cast<double>(level.level), Rate(level.firstTryWins, level.sessionsReached)});
        overall.push_back({static_cast<double>(level.level), Rate(level.wins, level.tries)});
        // The number of tries is placed at the top of the first-try bar.
        labelAt.push_back(firstTry.back());
        tries.push_back(fmt::format("{}", level.tries));
    }
    plot.AddBars(firstTry, 0.8, "#5b9bd5", "won at the first try");
    plot.AddLine(overall, "#ed7d31", "won per battle");
    plot.AddLevelMark(0.4, "40 %");
    plot.AddLabels(labelAt, tries);
    // Asks for the full range from 0 to 1 whatever the rates are, so that charts of different runs
    // can be compared by eye.
    plot.IncludeY(0.0, 1.0);
    return plot.Render();
}

// One figure of every level as a line over a band between two others.
struct BandAndLine {
    // Pointers to members say which figure to read, and AddPerLevel applies them to each level.
    // They fit double fields only, so a count such as `tries` cannot be passed.
    double LevelFigures::*low;
    double LevelFigures::*high;
    const char* bandLabel;
    const char* bandColour;
    double LevelFigures::*line;
    const char* lineLabel;
};

// The three lists get one point per level in the same order, so the edges of the band match up by
// index.
void AddPerLevel(SvgPlot& plot, const BalanceFigures& figures, const BandAndLine& what) {
    std::vector<PlotPoint> low, high, line;
    for (const LevelFigures& level : figures.levels) {
        const auto x = static_cast<double>(level.level);
        low.push_back({x, level.*what.low});
        high.push_back({x, level.*what.high});
        line.push_back({x, level.*what.line});
    }
    plot.AddBand(low, high, what.bandColour, what.bandLabel);
    plot.AddLine(line, "#5b9bd5", what.lineLabel);
}

std::string BattleLengthPlot(const BalanceFigures& figures) {
    SvgPlot plot("Battle length per level", "level", "s of game time");
    // The values are matched to BandAndLine by position. Swapping the two edges, or a label and a
    // colour, would still compile.
    AddPerLevel(plot, figures, {&LevelFigures::minSeconds, &LevelFigures::maxSeconds, "shortest to longest", "#a5a5a5", &LevelFigures::meanSeconds, "mean"});
    plot.AddLevelMark(30.0, "30 s");
    plot.AddLevelMark(120.0, "120 s");
    return plot.Render();
}

std::string StrengthPlot(const BalanceFigures& figures) {
    SvgPlot plot("Army against the bot zones", "level", "strength, sqrt(health x damage)");
    // All three figures are means over first tries, so the band runs from the mean weakest to the
    // mean strongest zone, not between the extremes of single battles.
    AddPerLevel(plot, figures, {&LevelFigures::weakestBot, &LevelFigures::strongestBot, "bot zones, weakest to strongest", "#ed7d31",
                                &LevelFigures::armyStrength, "the army"});
    return plot.Render();
}

std::string OverTimePlot(const BalanceFigures& figures, const char* title, const char* yLabel, double TimeFigures::*field,
                         const char* colour) {
    SvgPlot plot(title, "minutes of play", yLabel);
    std::vector<PlotPoint> points;
    for (const TimeFigures& slice : figures.overTime) {
        // A slice without sessions holds 0 for money and unit level, which would draw as a sudden
        // fall, so it is skipped. Advertisements per hour rest on time played, not on that count,
        // so their slices are all kept. Times become minutes here: 600 s is drawn at 10.
        if (slice.sessions > 0 || field == &TimeFigures::adsPerHour) points.push_back({slice.time / 60.0, slice.*field});
    }
    plot.AddLine(points, colour, "");
    return plot.Render();
}

}  // namespace

std::string ReportHtml(const BalanceFigures& figures) {
    // Kept in a named variable because items() in the loop below only refers to the object and
    // would dangle on a temporary.
    const nlohmann::json summary = FiguresJson(figures)["summary"];
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Emberclash balance report</title>\n"
        "<style>body{font-family:'DejaVu Sans',sans-serif;margin:16px;background:#f4f4f4}"
        ".plots{display:flex;flex-wrap:wrap;gap:12px}td,th{padding:2px 10px;text-align:right}</style>\n</head>\n<body>\n";
    html += fmt::format("<h1>Emberclash balance report</h1>\n<p>{} sessions of {} levels, seed {}, advertisements: {}, steering noise {:.2f} rad{}.</p>\n",
                        figures.run.sessions, figures.run.levels, figures.run.seed, figures.run.isAdFilled ? "filled" : "none",
                        figures.run.noise, figures.run.isMerging ? "" : ", a player who never merges (but in the first-run tutorial)");
    html += "<table>\n";
    // The rows come in alphabetical order of their keys, as nlohmann::json sorts object keys by
    // default. A new figure in the summary appears here without a change to this function.
    for (const auto& [key, value] : summary.items()) html += fmt::format("<tr><th>{}</th><td>{}</td></tr>\n", EscapeXml(key), EscapeXml(value.dump()));
    html += "</table>\n<div class=\"plots\">\n";
    // Each plot function returns finished chart text, so the order of these calls is the order on
    // the page.
    html += WinRatePlot(figures);
    html += BattleLengthPlot(figures);
    html += StrengthPlot(figures);
    html += OverTimePlot(figures, "Money over play time", "money, mean of the sessions", &TimeFigures::money, "#70ad47");
    html += OverTimePlot(figures, "Highest unit level over play time", "unit level, mean", &TimeFigures::topUnitLevel, "#7030a0");
    html += OverTimePlot(figures, "Advertisements per hour of play", "advertisements per hour", &TimeFigures::adsPerHour, "#c00000");
    return html + "</div>\n</body>\n</html>\n";
}

}  // namespace ember::autoplay
