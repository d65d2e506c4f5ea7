/*
 * Checks how script text is turned into a Script: leading pref lines land in setupPrefs, and
 * everything from the first other command on lands in commands, each entry keeping its one-based
 * source line. The in-memory tests call ParseScript, through ParseGood where success is expected.
 * The file tests write into the fixture's temporary folder and call ParseScriptFile, whose errors
 * also carry the path. Both parsers return a variant, so a test picks out either the Script or the
 * ParseError.
 */
#include "app/script/script.h"

#include <fstream>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "support/test_world.h"

namespace ember::script {
namespace {

std::vector<int> LinesOf(const std::vector<Command>& commands) {
    std::vector<int> lines;
    for (const Command& command : commands) lines.push_back(command.line);
    return lines;
}

// A parse error is recorded as a failure but does not stop the test: the caller goes on with an
// empty Script.
Script ParseGood(std::string_view source) {
    ScriptOrError parsed = ParseScript(source);
    if (const auto* error = std::get_if<ParseError>(&parsed)) {
        ADD_FAILURE() << error->Message();
        return {};
    }
    // Moving the variant lets the Script be moved out of it instead of copied.
    return std::get<Script>(std::move(parsed));
}

TEST(Script, PrefsBeforeTheFirstOtherCommandAreSetupAndLaterOnesAreCommands) {
    const Script script = ParseGood(
        "# first run, sound off\n"
        "pref first_tutorial 1\n"
        "\n"
        "pref player \"Ann\"\n"
        "wait 1\n"
        "pref sound 0\n"
        "state\n");
    EXPECT_EQ(LinesOf(script.setupPrefs), (std::vector<int>{2, 4}));
    EXPECT_EQ(LinesOf(script.commands), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(script.commands[1].kind, Kind::Pref);
    EXPECT_EQ(script.commands[1].As<Pref>().key, "sound");
}

TEST(Script, SplitHoldsWhenOnlyPrefsOrNoPrefsAreWritten) {
    struct Case {
        std::string_view source;
        std::size_t setupPrefs;
        std::size_t commands;
    };
    constexpr Case kCases[] = {
        {"", 0, 0},
        {"\n\n# nothing to do\n", 0, 0},
        {"pref a 1\npref b 2", 2, 0},
        {"state\npref a 1", 0, 2},
        {"frames 1\nstate", 0, 2},
    };
    for (const auto& [source, setupPrefs, commands] : kCases) {
        const Script script = ParseGood(source);
        EXPECT_EQ(script.setupPrefs.size(), setupPrefs) << source;
        EXPECT_EQ(script.commands.size(), commands) << source;
    }
}

TEST(Script, WindowsLineEndsAndAMissingFinalNewlineAreRead) {
    const Script script = ParseGood("wait 1\r\n\r\ntap Play Button\r\nframes 2");
    // Asserted because commands[1] is read next, which an empty script does not have.
    ASSERT_EQ(script.commands.size(), 3u);
    EXPECT_EQ(script.commands[1].As<Tap>().objectName, "Play Button");
    // Neither the name nor the text keeps the carriage return, while the space inside the name
    // survives.
    EXPECT_EQ(script.commands[1].text, "tap Play Button");
    EXPECT_EQ(LinesOf(script.commands), (std::vector<int>{1, 3, 4}));
}

TEST(Script, TheFirstBadLineIsReported) {
    const ScriptOrError parsed = ParseScript("state\nwait 1\nfly away\nstate\nwait x\n");
    const auto& error = std::get<ParseError>(parsed);
    EXPECT_EQ(error.line, 3);
    EXPECT_EQ(error.text, "fly away");
}

class ScriptFile : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& name, std::string_view text) {
        const std::filesystem::path path = folder_.Path() / name;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned. Binary mode keeps line ends as given.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    ember::testing::TempFolder folder_;
};

TEST_F(ScriptFile, ParsesTheFileItNames) {
    const ScriptOrError parsed = ParseScriptFile(Write("ok.txt", "pref sound 0\nstate\n"));
    const auto& script = std::get<Script>(parsed);
    EXPECT_EQ(script.setupPrefs.size(), 1u);
    EXPECT_EQ(script.commands.size(), 1u);
}

TEST_F(ScriptFile, AnEmptyFileIsAnEmptyScript) {
    const ScriptOrError parsed = ParseScriptFile(Write("empty.txt", ""));
    EXPECT_TRUE(std::get<Script>(parsed).commands.empty());
}

TEST_F(ScriptFile, ABadLineNamesTheFile) {
    const std::filesystem::path path = Write("bad.txt", "state\ndrag 1 99\n");
    const ScriptOrError parsed = ParseScriptFile(path);
    const auto& error = std::get<ParseError>(parsed);
    EXPECT_EQ(error.Message(), path.string() +
                                   ": line 2: drag 1 99: A and B must be board cells, "
                                   "integers 1..16 (usage: drag A B)");
}

TEST_F(ScriptFile, AMissingFileOrAFolderIsAnErrorAtLineZero) {
    struct Case {
        std::filesystem::path path;
        std::string_view reason;
    };
    const Case kCases[] = {{folder_.Path() / "absent.txt", "no such file"},
                           {folder_.Path(), "not a regular file"}};
    for (const auto& [path, reason] : kCases) {
        const ScriptOrError parsed = ParseScriptFile(path);
        const auto* error = std::get_if<ParseError>(&parsed);
        ASSERT_NE(error, nullptr) << path;
        EXPECT_EQ(error->line, 0);
        EXPECT_EQ(error->Message(), fmt::format("{}: {}", path.string(), reason));
    }
}

}  // namespace
}  // namespace ember::script
