// The developer panel and the frame counter: the fields' number handling ("," or "." before the
// decimals, bad text), the army selection that wraps round, the stored armies, money and units by
// name; the counter's refresh that holds while game time stands still; both shown only in
// developer mode.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "arena/battle_world.h"
#include "core/unit_catalogue.h"
#include "platform/ui/ui_elements.h"
#include "ui/debug_panel.h"
#include "ui/fps_counter.h"

namespace ember::ui {
namespace {

using arena::test::BattleWorld;

// Sets the one flag and leaves the rest of the description at its defaults. The parameter lets a
// test build the ordinary mode the same way.
merge::test::BoardWorldDesc InDeveloperMode(bool debugMode = true) {
    merge::test::BoardWorldDesc desc;
    desc.debugMode = debugMode;
    return desc;
}

DebugPanel& Panel(BattleWorld& w) {
    GameObject* object = w.world.GetRuntime().ActiveScene().FindAny("debugPanel");
    EXPECT_NE(object, nullptr);
    return *object->GetComponentInChildren<DebugPanel>(true);
}

// The panel opened as its button opens it, so it has started.
DebugPanel& OpenPanel(BattleWorld& w) {
    w.world.GetRuntime().ActiveScene().FindAny("debugPanel")->SetActive(true);
    w.world.Frames(1);
    return Panel(w);
}

// Returns a reference into the live level data, so a write here is what the panel reads next. Both
// indices count from 0, while the panel's texts count from 1, and neither is checked against the
// size.
core::BotZoneData& Army(std::int32_t level, std::int32_t bot) {
    return arena::LevelController::Instante->allLevels[static_cast<std::size_t>(level)].allBots[static_cast<std::size_t>(bot)];
}

TEST(DebugPanelText, DecimalsTakeACommaOrAPointAndAnythingElseIsNoNumber) {
    struct Case { const char* text; std::optional<float> want; };
    // Hex, "inf" and "nan" are forms that the C library's strtof would take, so the parser must
    // refuse them itself. "1e2" is a valid exponent, "3e" lacks its digits, and "1e40" is beyond
    // the largest float, about 3.4e38.
    const Case kCases[] = {
        {"1.5", 1.5f}, {"1,5", 1.5f}, {"-3,25", -3.25f}, {" 2 ", 2.0f}, {"10", 10.0f}, {",5", 0.5f}, {"1e2", 100.0f},
        {"", std::nullopt}, {"   ", std::nullopt}, {"abc", std::nullopt}, {"1,5,3", std::nullopt}, {"1.5x", std::nullopt},
        {"1 2", std::nullopt}, {"0x10", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt}, {"1e40", std::nullopt}, {"-", std::nullopt},
        {"1.5-2", std::nullopt}, {"2+", std::nullopt}, {"3e", std::nullopt},
    };
    // An empty optional is not a zero, so bad text can't pass as 0. Exact comparison works because
    // each fraction in the table, such as 1.5 or 3.25, has an exact binary form.
    for (const auto& [text, want] : kCases) EXPECT_EQ(ParseDecimalText(text), want) << '"' << text << '"';
}

TEST(DebugPanelText, MoneyIsAWholeThirtyTwoBitNumber) {
    struct Case { const char* text; std::optional<std::int32_t> want; };
    // The rows sit on both edges of the range: 2147483647 and -2147483648 are taken, one step
    // further out is refused rather than wrapped or clamped. Neither decimal separator is accepted
    // here.
    const Case kCases[] = {
        {"5000", 5000}, {" 42 ", 42}, {"-20", -20}, {"+7", 7}, {"2147483647", std::numeric_limits<std::int32_t>::max()},
        {"1.5", std::nullopt}, {"1,5", std::nullopt}, {"", std::nullopt}, {"abc", std::nullopt},
        {"2147483648", std::nullopt}, {"12abc", std::nullopt}, {"--1", std::nullopt},
        // A number followed by more than blanks, even of the characters a number may hold.
        {"1 2", std::nullopt}, {"12-3", std::nullopt}, {"5+", std::nullopt}, {"7 -", std::nullopt},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()}, {"-2147483649", std::nullopt},
    };
    for (const auto& [text, want] : kCases) EXPECT_EQ(ParseWholeText(text), want) << '"' << text << '"';
}

TEST(DebugPanelText, NumbersShowWithACommaBeforeTheDecimals) {
    struct Case { float value; const char* want; };
    // 0.1f has no exact binary form, so "0,1" asks for the short text and not the stored digits.
    // Whole values drop the separator, and 120 keeps its final zero.
    constexpr Case kCases[] = {{1.5f, "1,5"}, {1.0f, "1"}, {0.1f, "0,1"}, {-2.25f, "-2,25"}, {120.0f, "120"}};
    for (const auto& [value, want] : kCases) EXPECT_EQ(DecimalText(value), want) << value;
}

TEST(DebugPanel, StoresTheArmyFieldByFieldAndStopsAtTheFirstThatIsNoNumber) {
    struct Case {
        const char *coefficient, *minRange, *maxRange;
        float wantCoefficient, wantMin, wantMax;  // NaN: the value it had
        const char* shownCoefficient;
    };
    // NaN marks a field that must keep its value. It is unequal even to itself, so the checks
    // below ask std::isnan before they compare.
    const float kept = std::numeric_limits<float>::quiet_NaN();
    // An empty field is skipped and doesn't stop the rest: in the third row 7 is still stored. Bad
    // text does stop: in the fourth row 2 is stored, "abc" ends the run and 30 never arrives. A
    // stored coefficient is shown again in the panel's own form, "1.5" as "1,5"; one not stored
    // stays as typed.
    const Case kCases[] = {
        {"1.5", "10", "20", 1.5f, 10.0f, 20.0f, "1,5"},
        {"1,5", "-5.5", "2,25", 1.5f, -5.5f, 2.25f, "1,5"},
        {"", "7", "", kept, 7.0f, kept, ""},
        {"2", "abc", "30", 2.0f, kept, kept, "2"},
        {"x", "1", "2", kept, kept, kept, "x"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.coefficient) + " | " + c.minRange + " | " + c.maxRange);
        BattleWorld w;
        DebugPanel& panel = OpenPanel(w);
        // A copy on purpose: a reference would show the new values after ChangeMultiplier, and the
        // kept fields would be compared with themselves.
        const core::BotZoneData before = Army(0, 0);
        panel.botDynamicLevelMultiplier->text = c.coefficient;
        panel.botMinRange->text = c.minRange;
        panel.botMaxRange->text = c.maxRange;
        panel.ChangeMultiplier();
        const core::BotZoneData& after = Army(0, 0);
        EXPECT_EQ(after.coefficient, std::isnan(c.wantCoefficient) ? before.coefficient : c.wantCoefficient);
        EXPECT_EQ(after.minRange, std::isnan(c.wantMin) ? before.minRange : c.wantMin);
        EXPECT_EQ(after.maxRange, std::isnan(c.wantMax) ? before.maxRange : c.wantMax);
        EXPECT_EQ(panel.botDynamicLevelMultiplier->text, c.shownCoefficient);
    }
}

TEST(DebugPanel, TheSelectionWrapsRoundAndShowsTheArmysValues) {
    BattleWorld w;
    DebugPanel& panel = OpenPanel(w);
    const auto levelCount = static_cast<std::int32_t>(arena::LevelController::Instante->allLevels.size());
    ASSERT_GT(levelCount, 1);
    EXPECT_EQ(panel.selectLevelText->text, "1");
    // Moves off the first army, so that the 0 expected after the level change comes from a reset,
    // provided the level has more than one army.
    panel.NextBot();
    panel.PrevLevel();
    // One step back from level 0 lands on the last one. With five levels that would be index 4,
    // shown as "5".
    EXPECT_EQ(panel.currentLevel, levelCount - 1);
    EXPECT_EQ(panel.currentBot, 0) << "a new level starts at its first army";
    EXPECT_EQ(panel.selectLevelText->text, std::to_string(levelCount));
    panel.NextLevel();
    EXPECT_EQ(panel.currentLevel, 0);
    const auto botCount = static_cast<std::int32_t>(arena::LevelController::Instante->allLevels[0].allBots.size());
    ASSERT_GT(botCount, 0);
    panel.PrevBot();
    EXPECT_EQ(panel.currentBot, botCount - 1);
    EXPECT_EQ(panel.selectBotText->text, std::to_string(botCount));
    panel.NextBot();
    EXPECT_EQ(panel.currentBot, 0);

    // Written straight into the data, past the panel, so the fields stay out of date until
    // UpdateTextVariables reads them again.
    Army(0, 0).coefficient = 1.5f;
    Army(0, 0).minRange = -10.0f;
    panel.UpdateTextVariables();
    EXPECT_EQ(panel.botDynamicLevelMultiplier->text, "1,5");
    EXPECT_EQ(panel.botMinRange->text, "-10");
}

TEST(DebugPanel, ALevelWithoutArmiesSelectsNoneAndStoresNothing) {
    BattleWorld w;
    DebugPanel& panel = OpenPanel(w);
    // Emptied before the panel moves from level 0 to level 1, so the selection meets a count of
    // zero, by which a wrap with a remainder would divide.
    arena::LevelController::Instante->allLevels[1].allBots.clear();
    panel.NextLevel();
    // Tried in both directions; the index stays 0 and the text still reads "1", although there is
    // no army to select.
    for (auto move : {&DebugPanel::NextBot, &DebugPanel::PrevBot}) {
        (panel.*move)();
        EXPECT_EQ(panel.currentBot, 0);
        EXPECT_EQ(panel.selectBotText->text, "1");
    }
    panel.botDynamicLevelMultiplier->text = "3";
    panel.ChangeMultiplier();
    EXPECT_TRUE(arena::LevelController::Instante->allLevels[1].allBots.empty());
    EXPECT_EQ(panel.botDynamicLevelMultiplier->text, "3") << "the field keeps what was typed";
}

TEST(DebugPanel, SetMoneyTakesAWholeNumberAndLeavesTheBalanceAloneOtherwise) {
    struct Case { const char* text; bool isTaken; std::int32_t want; };
    const Case kCases[] = {{"5000", true, 5000}, {"-20", true, -20}, {"1.5", false, 0}, {"1,5", false, 0},
                           {"", false, 0}, {"abc", false, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        BattleWorld w;
        DebugPanel& panel = OpenPanel(w);
        // The refused rows are measured against this balance; their want of 0 is a filler that
        // isn't compared.
        const std::int32_t before = w.Game().wallet.Balance();
        panel.debugMoneyInputField->text = c.text;
        panel.SetMoneyDebug();
        EXPECT_EQ(w.Game().wallet.Balance(), c.isTaken ? c.want : before);
        // No frame runs after the change, so the shown balance has to jump along with the real one
        // and not count up to it.
        EXPECT_EQ(w.Game().wallet.ShownBalance(), c.isTaken ? c.want : before);
    }
}

TEST(DebugPanel, EveryUnitButtonPlacesItsUnitInTheFirstFreeCellWithoutPaying) {
    BattleWorld w;
    // Called for its effect: FindActive below finds the unit buttons once the panel is active.
    OpenPanel(w);
    const std::int32_t money = w.Game().wallet.Balance();
    int placed = 0;
    for (const core::UnitLine line : core::kUnitLines) {
        for (int level = core::kMinUnitLevel; level <= core::kMaxUnitLevel; ++level) {
            const std::string name = core::UnitName(line, level);
            SCOPED_TRACE(name);
            // There are more units to place than the board may hold, so a full board is cleared
            // first. The count is read after that, or the check for one more unit would start from
            // the old number.
            if (!w.Grid().HaveEmptySlots()) w.Grid().ClearGrid();
            const std::int32_t before = w.Grid().GetEntityCount();
            GameObject* button = w.world.GetRuntime().FindActive("buy_" + name);
            ASSERT_NE(button, nullptr);
            button->GetComponent<Button>()->Click();
            ASSERT_EQ(w.Grid().GetEntityCount(), before + 1);
            // Cells count from 1 and fill without gaps here, so with three units on the board the
            // next one must stand on cell 4.
            EXPECT_EQ(w.UnitOn(before + 1)->entityName, name);
            ++placed;
        }
    }
    // Guards the loops themselves: if they missed a line or a level, the checks inside would still
    // pass.
    EXPECT_EQ(placed, core::kUnitNameCount);
    EXPECT_EQ(w.Game().wallet.Balance(), money);
}

TEST(FpsCounter, TheLabelShowsTheRateOrPause) {
    struct Case { float timeScale, frameSeconds; const char* want; };
    // The rate is rounded to the nearest whole: 1 / 0.3 is 3.33 and gives 3, 1 / 0.26 is 3.85 and
    // gives 4. Half speed reads as a pause too, and a frame of zero length gives an empty text
    // instead of a division by zero.
    constexpr Case kCases[] = {{1.0f, 1.0f / 60.0f, "FPS :60"}, {1.0f, 0.3f, "FPS :3"},
                               {1.0f, 0.26f, "FPS :4"}, {0.0f, 1.0f / 60.0f, "Pause"},
                               {0.5f, 0.01f, "Pause"}, {1.0f, 0.0f, ""}};
    for (const auto& [timeScale, frameSeconds, want] : kCases) {
        EXPECT_EQ(FpsText(timeScale, frameSeconds), want) << timeScale << " " << frameSeconds;
    }
}

TEST(FpsCounter, RefreshesEveryUpdateTimeAndHoldsWhileTheSettingsStopTime) {
    BattleWorld w(InDeveloperMode());
    GameObject* object = w.world.GetRuntime().FindActive("fpsCounter");
    ASSERT_NE(object, nullptr) << "shown in developer mode";
    Text& label = *object->GetComponent<Text>();
    const float updateTime = object->GetComponent<FpsCounter>()->updateTime;
    // The extra 0.05 seconds carries the clock past the refresh, which a wait of exactly
    // updateTime might just miss.
    w.world.Seconds(updateTime + 0.05);
    EXPECT_EQ(label.text, "FPS :60");
    // The rate is the same at each refresh, so a new one would not show. The marker text makes it
    // visible: it stays until the label is written again.
    label.text = "old";
    w.world.Seconds(updateTime * 0.5);
    EXPECT_EQ(label.text, "old") << "not before the next refresh";
    // Half and then 0.6 of the interval make 1.1, so the refresh falls within this second stretch.
    w.world.Seconds(updateTime * 0.6);
    EXPECT_EQ(label.text, "FPS :60");

    w.Screens().OpenSettings();
    label.text = "old";
    // Long enough for several refreshes if they ran on real time. The label doesn't turn to
    // "Pause" either, since nothing writes it while time is stopped.
    w.world.Seconds(updateTime * 4);
    EXPECT_EQ(label.text, "old") << "the refresh waits on game time";
    w.Screens().CloseSettings();
    w.world.Seconds(updateTime + 0.05);
    EXPECT_EQ(label.text, "FPS :60");
}

TEST(DebugPanels, ShowOnlyInDeveloperMode) {
    for (const bool debugMode : {false, true}) {
        SCOPED_TRACE(debugMode);
        BattleWorld w(InDeveloperMode(debugMode));
        // Fixes the size first, since the loop below would pass without a single check on an empty
        // list.
        ASSERT_EQ(w.Screens().developer.debugPanels.size(), 2u);
        for (const GameObject* panel : w.Screens().developer.debugPanels) EXPECT_EQ(panel->ActiveSelf(), debugMode) << panel->Name();
    }
}

}  // namespace
}  // namespace ember::ui
