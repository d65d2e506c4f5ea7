/*
 * Checks how script text becomes typed commands and what is said when it does not. ParseLine takes
 * one line with its number and returns a Command, a NoCommand for blank and comment lines, or a
 * ParseError. ParseScript takes a whole text, and the bad lines go through it so that its line
 * counting is tested too. Good lines go through ParseGood, which unwraps the command. The other
 * tests cover the wording of messages, the escaping of unprintable bytes and the match between a
 * kind and its written name.
 */
#include "app/script/line_parser.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/script/script.h"

namespace ember::script {
namespace {

using nlohmann::json;

// Arguments printed for a failing case: the kind and the line are enough to find it.
Command ParseGood(std::string_view line) {
    LineResult result = ParseLine(line, 1);
    if (const auto* error = std::get_if<ParseError>(&result)) {
        // The failure is recorded and a default command returned, so a table loop goes on to its
        // other rows. The caller's own checks on that row may then fail as well.
        ADD_FAILURE() << "did not parse: " << error->Message();
        return {};
    }
    // A blank or comment line is neither an error nor a command, so it is ruled out before the
    // std::get below, which would throw on it.
    if (std::holds_alternative<NoCommand>(result)) {
        ADD_FAILURE() << "no command in: " << line;
        return {};
    }
    return std::get<Command>(std::move(result));
}

TEST(ScriptLine, GoodLinesParseIntoTypedArguments) {
    struct Case {
        std::string_view line;
        Kind kind;
        Arguments want;
    };
    // A # starts a comment only after white space: Item#3 keeps it, "Shop   # the shop button"
    // loses the rest, and inside a quoted string it is plain text. Names and typed text keep their
    // inner spaces and lose the outer ones. Quotes decide the type of a preference, so "12" in
    // quotes stays a string. A cell number after tap is still held as text here, just like a name.
    const Case kCases[] = {
        {"wait 1.5", Kind::Wait, Wait{1.5}},
        {"wait 0", Kind::Wait, Wait{0}},
        {"wait .25", Kind::Wait, Wait{0.25}},
        {"wait 2e1", Kind::Wait, Wait{20}},
        {" \twait   3 \r", Kind::Wait, Wait{3}},
        {"frames 0", Kind::Frames, Frames{0}},
        {"frames 216000", Kind::Frames, Frames{216000}},
        {"wait 3600", Kind::Wait, Wait{3600}},
        {"wait 1 # a second", Kind::Wait, Wait{1}},
        {"frames 3\t# and a tab", Kind::Frames, Frames{3}},
        {"tap Shop", Kind::Tap, Tap{"Shop"}},
        {"tap   Buy Unit  Button  ", Kind::Tap, Tap{"Buy Unit  Button"}},
        {"tap Item#3", Kind::Tap, Tap{"Item#3"}},
        {"tap Shop   # the shop button", Kind::Tap, Tap{"Shop"}},
        {"tap 16", Kind::Tap, Tap{"16"}},
        {"press 100 200.5", Kind::Press, Pointer{100, 200.5f}},
        {"move -5 0", Kind::Move, Pointer{-5, 0}},
        {"release 0\t720", Kind::Release, Pointer{0, 720}},
        {"drag 1 16", Kind::Drag, Drag{1, 16}},
        {"drag 3 3", Kind::Drag, Drag{3, 3}},
        {"joystick -1 1 0.5", Kind::Joystick, Joystick{-1, 1, 0.5}},
        {"joystick 0.25 -0.5 0", Kind::Joystick, Joystick{0.25f, -0.5f, 0}},
        {"steer 2 30", Kind::Steer, Steer{2, 30}},
        {"network on", Kind::Network, Switch{true}},
        {"network off", Kind::Network, Switch{false}},
        {"ads fill on", Kind::AdsFill, Switch{true}},
        {"ads \t fill   off", Kind::AdsFill, Switch{false}},
        {"ads show wheel_reward", Kind::AdsShow, AdShow{"wheel_reward"}},
        {"background on", Kind::Background, Switch{true}},
        {"background off", Kind::Background, Switch{false}},
        {"type botMinRange 1,5", Kind::Type, Type{"botMinRange", "1,5"}},
        {"type money  -20 abc ", Kind::Type, Type{"money", "-20 abc"}},
        {"type field", Kind::Type, Type{"field", ""}},
        {"pref sound 0", Kind::Pref, Pref{"sound", 0}},
        {"pref level -3", Kind::Pref, Pref{"level", -3}},
        {"pref max 2147483647", Kind::Pref, Pref{"max", 2147483647}},
        {"pref min -2147483648", Kind::Pref, Pref{"min", std::numeric_limits<std::int32_t>::min()}},
        {R"(pref name "a b\"c\u00e9")", Kind::Pref, Pref{"name", std::string("a b\"c\xc3\xa9")}},
        {R"(pref empty "")", Kind::Pref, Pref{"empty", std::string()}},
        {R"(pref digits "12")", Kind::Pref, Pref{"digits", std::string("12")}},
        {R"(pref note "a # b \" # c" # a comment)", Kind::Pref, Pref{"note", std::string("a # b \" # c")}},
        {"state", Kind::State, std::monostate{}},
        {"expect board.0 == null", Kind::Expect, Expectation{"board.0", CompareOp::Equal, nullptr}},
        {"expect money >= 100", Kind::Expect, Expectation{"money", CompareOp::GreaterOrEqual, 100}},
        {R"(expect zones.2.units.15 != "Dragon LVL2")", Kind::Expect,
         Expectation{"zones.2.units.15", CompareOp::NotEqual, "Dragon LVL2"}},
        {R"(expect a == [1, {"b": true}])", Kind::Expect,
         Expectation{"a", CompareOp::Equal, json::parse(R"([1, {"b": true}])")}},
        {R"(expect name < "m")", Kind::Expect, Expectation{"name", CompareOp::Less, "m"}},
        {"expect x <= -1.5e2", Kind::Expect, Expectation{"x", CompareOp::LessOrEqual, -150.0}},
        {"expect x > 0", Kind::Expect, Expectation{"x", CompareOp::Greater, 0}},
        {"expect money == 1 # note", Kind::Expect, Expectation{"money", CompareOp::Equal, 1}},
        {"screenshot out/shot.png", Kind::Screenshot, Screenshot{"out/shot.png"}},
        {"screenshot My Shots/a.PNG", Kind::Screenshot, Screenshot{"My Shots/a.PNG"}},
        {"screenshot /tmp/end.png", Kind::Screenshot, Screenshot{"/tmp/end.png"}},
    };
    for (const auto& [line, kind, want] : kCases) {
        const Command command = ParseGood(line);
        // Some commands share an argument type: press, move and release all hold a Pointer, and
        // the on/off commands a Switch. Their arguments alone could not tell them apart, so the
        // kind is compared as well.
        EXPECT_EQ(command.kind, kind) << line;
        EXPECT_TRUE(command.arguments == want) << line;
    }
}

TEST(ScriptLine, BlankAndCommentLinesHoldNoCommand) {
    // White space before the # does not matter, and a carriage return left from a Windows line
    // ending counts as blank.
    for (std::string_view line : {"", "   ", "\t\r", "# a note", "   #indented note", "#"}) {
        EXPECT_TRUE(std::holds_alternative<NoCommand>(ParseLine(line, 1))) << '"' << line << '"';
    }
}

TEST(ScriptLine, CommandKeepsItsTrimmedTextAndLineNumber) {
    // The carriage return is trimmed together with the spaces, so it reaches neither the stored
    // text nor the last number. The number 42 is simply what the caller passed in.
    const LineResult result = ParseLine("  drag 2 5 \r", 42);
    const Command& command = std::get<Command>(result);
    EXPECT_EQ(command.line, 42);
    EXPECT_EQ(command.text, "drag 2 5");
    EXPECT_EQ(command.As<Drag>().toCell, 5);
}

// Each bad line is placed after a comment, a command and a blank line, so the reported number
// also checks that skipped lines are counted.
TEST(ScriptLine, BadLinesAreErrorsWithTheirLineNumberAndReason) {
    struct Case {
        std::string_view line;
        std::string_view reason;  // a part of the reason that names the fault
    };
    // Many rows sit just past a limit: 216001 frames, cell 17, or a preference of 2147483648, one
    // above the largest 32-bit integer. Others are forms that a lenient number parser would take,
    // such as a leading +, a trailing s, inf and nan. 1e999 is beyond a double, while 1e99 fits a
    // double but not a float. The word waiting must not be matched by its beginning, wait.
    constexpr Case kCases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"Wait 1", "unknown command \"Wait\""},
        {"waiting 1", "unknown command \"waiting\""},
        {"ads on", "unknown command \"ads\""},
        {"wait", "wrong number of arguments (usage: wait SECONDS)"},
        {"wait 1 2", "wrong number of arguments"},
        {"wait -1", "SECONDS must be a number from 0 to 3600"},
        {"wait 1e9", "SECONDS must be a number from 0 to 3600"},
        {"wait 3600.5", "SECONDS must be"},
        {"wait abc", "SECONDS must be"},
        {"wait 1s", "SECONDS must be"},
        {"wait +1", "SECONDS must be"},
        {"wait inf", "SECONDS must be"},
        {"wait nan", "SECONDS must be"},
        {"wait 1e999", "SECONDS must be"},
        {"frames -1", "N must be an integer from 0 to 216000"},
        {"frames 216001", "N must be an integer from 0 to 216000"},
        {"frames 1.5", "N must be"},
        {"frames 99999999999", "N must be"},
        {"tap", "NAME is missing (usage: tap NAME)"},
        {"tap   \t", "NAME is missing"},
        {"press 1", "wrong number of arguments (usage: press X Y)"},
        {"move 1 2 3", "wrong number of arguments (usage: move X Y)"},
        {"release x 2", "X and Y must be numbers"},
        {"press 1 nan", "X and Y must be numbers"},
        {"press 1 1e99", "X and Y must be numbers"},
        {"drag 0 5", "A and B must be board cells, integers 1..16"},
        {"drag 1 17", "board cells"},
        {"drag 1.5 2", "board cells"},
        {"drag 1", "wrong number of arguments"},
        {"joystick 1.5 0 1", "H and V must be numbers in [-1, 1]"},
        {"joystick 0 -1.01 1", "H and V"},
        {"joystick 0 0 -1", "SECONDS must be a number from 0 to 3600"},
        {"joystick 0 0 1e9", "SECONDS must be a number from 0 to 3600"},
        {"joystick 0 0", "wrong number of arguments (usage: joystick H V SECONDS)"},
        {"steer -1 5", "BOT must be a bot zone's index, an integer 0..99"},
        {"steer 0", "wrong number of arguments (usage: steer BOT SECONDS)"},
        {"network maybe", "expected on or off"},
        {"network ON", "expected on or off"},
        {"network", "wrong number of arguments (usage: network on|off)"},
        {"ads fill", "wrong number of arguments (usage: ads fill on|off)"},
        {"ads fill on off", "wrong number of arguments"},
        {"ads show", "wrong number of arguments (usage: ads show PLACEMENT)"},
        {"background", "wrong number of arguments (usage: background on|off)"},
        {"background away", "expected on or off"},
        {"type", "NAME is missing (usage: type NAME TEXT)"},
        {"pref", "wrong number of arguments (usage: pref KEY VALUE)"},
        {"pref sound", "wrong number of arguments"},
        {"pref sound 2147483648", "VALUE must be a 32-bit integer or a JSON string literal"},
        {"pref sound -2147483649", "VALUE must be a 32-bit integer"},
        {"pref sound 1.5", "VALUE must be a 32-bit integer"},
        {"pref sound 1 2", "VALUE must be a 32-bit integer"},
        {"pref sound true", "VALUE must be a 32-bit integer"},
        {"pref name abc", "VALUE must be a 32-bit integer"},
        {R"(pref name "open)", "VALUE is not a valid JSON string literal"},
        {R"(pref name "a" "b")", "VALUE is not a valid JSON string literal"},
        {R"(pref name "bad \q escape")", "VALUE is not a valid JSON string literal"},
        {"state now", "wrong number of arguments (usage: state)"},
        {"expect", "wrong number of arguments (usage: expect PATH OP VALUE)"},
        {"expect money ==", "wrong number of arguments"},
        {"expect money = 1", "OP must be one of == != < <= > >="},
        {"expect money => 1", "OP must be one of"},
        {"expect a..b == 1", "PATH has an empty part"},
        {"expect .a == 1", "PATH has an empty part"},
        {"expect a. == 1", "PATH has an empty part"},
        {"expect money == nope", "VALUE is not a JSON literal"},
        {R"(expect a == {"x":})", "VALUE is not a JSON literal"},
        {"expect money == 1e999", "VALUE is not a JSON literal"},
        {"expect a < true", "< needs a number or a string"},
        {"expect a >= [1]", ">= needs a number or a string"},
        {"expect a > null", "> needs a number or a string"},
        {"screenshot", "wrong number of arguments (usage: screenshot FILE.png)"},
        {"screenshot shot.jpg", "FILE must end in .png"},
        {"screenshot shot", "FILE must end in .png"},
        {"screenshot .png", "FILE must end in .png"},
        {"screenshot out/.png", "FILE must end in .png"},
    };
    for (const auto& [line, reason] : kCases) {
        const std::string source = fmt::format("# scenario\nstate\n\n{}\nstate\n", line);
        const ScriptOrError parsed = ParseScript(source);
        // The result is either a script or an error, so a bad line leaves no partly parsed script
        // for the caller to run.
        const auto* error = std::get_if<ParseError>(&parsed);
        ASSERT_NE(error, nullptr) << "parsed: " << line;
        EXPECT_EQ(error->line, 4) << line;
        // The error keeps the line without its trailing blanks. For "tap" with three spaces and a
        // tab, the last other character is at index 2, so the first 3 characters are expected. No
        // row begins with blanks, so the front needs no trimming here.
        EXPECT_EQ(error->text, line.substr(0, line.find_last_not_of(" \t") + 1)) << line;
        EXPECT_NE(error->reason.find(reason), std::string::npos)
            << line << "\n  got: " << error->reason;
    }
}

TEST(ScriptLine, ErrorMessageNamesTheLineTheTextAndTheUsage) {
    // The leading spaces and the comment are gone from the quoted text. The message then runs in a
    // fixed order: line number, text, reason, and the usage in brackets.
    const LineResult result = ParseLine("  wait -1 # too short", 3);
    EXPECT_EQ(std::get<ParseError>(result).Message(),
              "line 3: wait -1: SECONDS must be a number from 0 to 3600 (usage: wait SECONDS)");
    // A trailing comment is no argument.
    EXPECT_EQ(std::get<ParseError>(ParseLine("tap # only a comment", 1)).Message(),
              "line 1: tap: NAME is missing (usage: tap NAME)");
}

TEST(ScriptLine, MessagesShowBytesATerminalWouldNotAsEscapes) {
    // The length is needed because the literal contains a zero byte, at which a plain conversion
    // would stop. "tap" and a space are 4 bytes and the name is the other 8, which makes 12.
    const std::string line("tap A\0B\x1b[2J\x7f", 12);
    // With wait in front, the same bytes become arguments that do not fit, so they end up in an
    // error message instead of a command.
    const LineResult result = ParseLine(std::string("wait ") + line, 1);
    EXPECT_EQ(std::get<ParseError>(result).Message().find('\0'), std::string::npos);
    const Command command = ParseGood(line);
    EXPECT_EQ(command.As<Tap>().objectName, std::string("A\0B\x1b[2J\x7f", 8)) << "the command keeps its bytes";
    // Bytes are escaped when the message is made, not when the line is parsed. The zero, escape
    // and delete bytes become \x00, \x1b and \x7f, while [2J is ordinary text and stays as it is.
    EXPECT_EQ(AtLine(command, "no such element"), "line 1: tap A\\x00B\\x1b[2J\\x7f: no such element");
    // The two bytes C3 A9 form one valid character and pass through, as does the space, but the
    // tab is written as \x09.
    EXPECT_EQ(Printable("caf\xc3\xa9 \t"), "caf\xc3\xa9 \\x09") << "UTF-8 stays readable";
}

TEST(ScriptLine, UnknownCommandListsTheKnownOnes) {
    const LineResult result = ParseLine("shop open", 1);
    const std::string& reason = std::get<ParseError>(result).reason;
    // These names are a sample that includes one of two words, so the reason may list further
    // commands without breaking the test.
    for (std::string_view name : {"wait", "frames", "ads fill", "screenshot"}) {
        EXPECT_NE(reason.find(name), std::string::npos) << name;
    }
}

TEST(ScriptLine, EveryKindHasTheNameItIsWrittenWith) {
    struct Case {
        Kind kind;
        std::string_view line;
    };
    // The name is checked both ways: the written line leads to the kind, and KindName leads back
    // to the start of the line. A new kind is not covered until a row is added for it.
    constexpr Case kCases[] = {{Kind::Wait, "wait 1"},
                               {Kind::Frames, "frames 1"},
                               {Kind::Tap, "tap A"},
                               {Kind::Press, "press 1 1"},
                               {Kind::Move, "move 1 1"},
                               {Kind::Release, "release 1 1"},
                               {Kind::Drag, "drag 1 2"},
                               {Kind::Joystick, "joystick 0 0 1"},
                               {Kind::Steer, "steer 0 1"},
                               {Kind::Network, "network on"},
                               {Kind::AdsFill, "ads fill on"},
                               {Kind::AdsShow, "ads show Win_Level"},
                               {Kind::Pref, "pref a 1"},
                               {Kind::State, "state"},
                               {Kind::Expect, "expect a == 1"},
                               {Kind::Screenshot, "screenshot a.png"},
                               {Kind::Background, "background on"},
                               {Kind::Type, "type a 1"}};
    for (const auto& [kind, line] : kCases) {
        EXPECT_EQ(ParseGood(line).kind, kind) << line;
        // A prefix test is enough because the name comes first in its line. Names of two words,
        // such as ads fill, have to match with the single space between them.
        EXPECT_TRUE(line.starts_with(KindName(kind))) << line;
    }
}

}  // namespace
}  // namespace ember::script
