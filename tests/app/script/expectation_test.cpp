/*
 * Checks how an expect line is judged against a JSON state. ResolvePath walks a dotted path and
 * yields either a pointer to the value or a PathError that says where the walk stopped. Evaluate
 * compares the value at an expectation's path with a literal and returns whether it is met, plus a
 * detail that tells what was found. Some expectations are built by hand and others come from
 * ParseLine, and AtLine joins the detail to the line it belongs to.
 */
#include "app/script/expectation.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "app/script/line_parser.h"

namespace ember::script {
namespace {

using nlohmann::json;

// Builds a sample with nine top-level keys. Of the 16 board cells only index 1 is filled. The
// others are null, which is a value that a path can find, unlike a missing entry.
json GameState() {
    json board = json::array();
    for (int cell = 0; cell < 16; ++cell) board.push_back(nullptr);
    board[1] = "DragonLVL2";
    return {
        {"money", 50},
        {"level", 3},
        {"speed", 1.5},
        {"name", "Ann"},
        {"sound", true},
        {"board", board},
        {"zones", json::array({{{"units", json::array()}},
                               {{"units", json::array()}},
                               {{"units", json::array({"Archer", "Knight"})}}})},
        {"shop", json::object()},
        {"7", "a key made of digits"},
    };
}

TEST(ResolvePath, FindsObjectKeysAndArrayIndexes) {
    const json state = GameState();
    struct Case {
        std::string_view path;
        json want;
    };
    // A part made of digits is an index in an array but a key in an object: board.1 takes the
    // second cell, while 7 finds the member of that name. The empty path stands for the whole
    // state, and a null cell still counts as found.
    const Case kCases[] = {
        {"money", 50},
        {"board.1", "DragonLVL2"},
        {"board.0", nullptr},
        {"board.15", nullptr},
        {"zones.2.units.1", "Knight"},
        {"zones.0.units", json::array()},
        {"7", "a key made of digits"},
        {"", state},
    };
    for (const auto& [path, want] : kCases) {
        const PathLookup lookup = ResolvePath(state, path);
        const json* const* found = std::get_if<const json*>(&lookup);
        // The text after the macro is evaluated only when the assertion fails, which is when the
        // variant holds a PathError. On success this std::get would throw.
        ASSERT_NE(found, nullptr) << path << ": " << std::get<PathError>(lookup).reason;
        EXPECT_EQ(**found, want) << path;
    }
}

TEST(ResolvePath, AMissingPathSaysWhatExistsInstead) {
    const json state = GameState();
    struct Case {
        std::string_view path;
        std::string_view reason;
    };
    // The nine keys come in sorted order: eight are listed, and zones is the "1 more". An index
    // must be plain digits, so a sign or a space is refused, and so is a number too large to hold.
    // board.16 is well formed and gets the valid range 0..15 instead.
    constexpr Case kCases[] = {
        {"gold",
         "no value at gold: the state has no key \"gold\" (keys: 7, board, level, money, "
         "name, shop, sound, speed, ... (1 more))"},
        {"board.16", "no value at board.16: board has 16 entries (0..15)"},
        {"board.x",
         "no value at board.x: board is an array of 16 entries (0..15), and \"x\" is "
         "not an index"},
        {"board.-1",
         "no value at board.-1: board is an array of 16 entries (0..15), and \"-1\" is "
         "not an index"},
        {"board.+1", "\"+1\" is not an index"},
        {"board. 1", "\" 1\" is not an index"},
        {"board.99999999999999999999999", "is not an index"},
        {"zones.2.units.2", "no value at zones.2.units.2: zones.2.units has 2 entries (0..1)"},
        {"zones.0.units.0", "no value at zones.0.units.0: zones.0.units is an empty array"},
        {"zones.1.army", "zones.1 has no key \"army\" (keys: units)"},
        {"shop.items", "no value at shop.items: shop is an empty object"},
        {"money.total", "no value at money.total: money is a number (50), not an object or array"},
        {"name.0", "name is a string (\"Ann\"), not an object or array"},
        {"sound.on", "sound is a boolean (true), not an object or array"},
        {"board.0.name", "no value at board.0.name: board.0 is null, not an object or array"},
        {"board..1", "no value at board..1: the path has an empty part"},
        {"board.", "the path has an empty part"},
    };
    for (const auto& [path, reason] : kCases) {
        const PathLookup lookup = ResolvePath(state, path);
        const auto* error = std::get_if<PathError>(&lookup);
        ASSERT_NE(error, nullptr) << path;
        EXPECT_NE(error->reason.find(reason), std::string::npos)
            << path << "\n  got: " << error->reason;
    }
}

TEST(ResolvePath, AScalarStateHasNoPaths) {
    // The state is a temporary that is gone after this line, so only the error may be read from
    // the lookup.
    const PathLookup lookup = ResolvePath(json(3), "money");
    EXPECT_EQ(std::get<PathError>(lookup).reason,
              "no value at money: the state is a number (3), not an object or array");
}

TEST(Evaluate, EveryOperatorOnNumbersAndStrings) {
    const json state = {{"n", 5}, {"f", 2.5}, {"s", "mango"}};
    struct Case {
        std::string_view path;
        CompareOp op;
        json value;
        bool isMet;
    };
    // Numbers compare by value across integer and floating types, so 5 equals 5.0. Strings compare
    // byte by byte and case counts: mango is above Zebra because m (0x6D) is greater than Z
    // (0x5A), and below mangoes because it is the start of it.
    const Case kCases[] = {
        {"n", CompareOp::Equal, 5, true},
        {"n", CompareOp::Equal, 5.0, true},
        {"n", CompareOp::Equal, 6, false},
        {"n", CompareOp::NotEqual, 6, true},
        {"n", CompareOp::NotEqual, 5.0, false},
        {"n", CompareOp::Less, 6, true},
        {"n", CompareOp::Less, 5, false},
        {"n", CompareOp::LessOrEqual, 5, true},
        {"n", CompareOp::LessOrEqual, 4.9, false},
        {"n", CompareOp::Greater, 4.5, true},
        {"n", CompareOp::Greater, 5, false},
        {"n", CompareOp::GreaterOrEqual, 5.0, true},
        {"n", CompareOp::GreaterOrEqual, 6, false},
        {"f", CompareOp::Less, 3, true},
        {"f", CompareOp::Greater, -3, true},
        {"f", CompareOp::Equal, 2.5, true},
        {"s", CompareOp::Equal, "mango", true},
        {"s", CompareOp::NotEqual, "Mango", true},
        {"s", CompareOp::Less, "melon", true},
        {"s", CompareOp::Less, "mango", false},
        {"s", CompareOp::LessOrEqual, "mango", true},
        {"s", CompareOp::Greater, "Zebra", true},
        {"s", CompareOp::Greater, "mangoes", false},
        {"s", CompareOp::GreaterOrEqual, "", true},
    };
    for (const auto& [path, op, value, isMet] : kCases) {
        const ExpectResult result = Evaluate({std::string(path), op, value}, state);
        EXPECT_EQ(result.isMet, isMet) << path << ' ' << OpSymbol(op) << ' ' << value.dump();
    }
}

TEST(Evaluate, IntegersCompareExactlyBeyondWhatADoubleHolds) {
    const json state = {{"big", std::int64_t{9007199254740993}},
                        {"huge", std::numeric_limits<std::uint64_t>::max()},
                        {"low", std::numeric_limits<std::int64_t>::min()}};
    // As doubles both sides would be 9007199254740992, since 2^53 + 1 has no exact double, and the
    // result would be equal instead of greater.
    EXPECT_TRUE(Evaluate({"big", CompareOp::Greater, std::int64_t{9007199254740992}}, state).isMet);
    // Converted to unsigned, -1 would become 18446744073709551615, the very value of huge, and
    // greater would be false. The sign has to be considered before the two types meet.
    EXPECT_TRUE(Evaluate({"huge", CompareOp::Greater, -1}, state).isMet);
    // The same conversion would turn the smallest signed value into 2^63, which is above 0.
    EXPECT_TRUE(Evaluate({"low", CompareOp::Less, std::uint64_t{0}}, state).isMet);
    EXPECT_FALSE(Evaluate({"huge", CompareOp::Less, std::int64_t{-1}}, state).isMet);
}

TEST(Evaluate, EqualityIsExactOnWholeValuesWithNumbersByValue) {
    const json state = {{"cells", {nullptr, "Archer", 1}},
                        {"zone", {{"hp", 10}, {"open", true}}},
                        {"n", 5},
                        {"flag", false},
                        {"none", nullptr}};
    struct Case {
        std::string_view path;
        std::string_view value;
        bool isEqual;
    };
    // Numbers inside arrays and objects also compare by value, and the order of object keys does
    // not matter, but a missing or extra item makes the whole unequal. Types are not converted: 0
    // equals neither false nor null, and the string "5" is not the number 5.
    constexpr Case kCases[] = {
        {"cells", R"([null, "Archer", 1.0])", true},
        {"cells", R"([null, "Archer"])", false},
        {"cells", R"([null, "Archer", 1, 2])", false},
        {"zone", R"({"open": true, "hp": 10.0})", true},
        {"zone", R"({"hp": 10})", false},
        {"n", R"("5")", false},
        {"n", "true", false},
        {"flag", "false", true},
        {"flag", "0", false},
        {"flag", "null", false},
        {"none", "null", true},
        {"none", "0", false},
        {"none", R"("")", false},
    };
    for (const auto& [path, value, isEqual] : kCases) {
        const json literal = json::parse(value);
        EXPECT_EQ(Evaluate({std::string(path), CompareOp::Equal, literal}, state).isMet, isEqual)
            << path << " == " << value;
        // Not-equal has to be the exact opposite of equal, even when the types differ.
        EXPECT_EQ(Evaluate({std::string(path), CompareOp::NotEqual, literal}, state).isMet,
                  !isEqual)
            << path << " != " << value;
    }
}

TEST(Evaluate, OrderingAcrossTypesFailsAndSaysWhatItGot) {
    const json state = {
        {"none", nullptr}, {"name", "Ann"}, {"n", 5}, {"flag", true}, {"list", {1}}};
    struct Case {
        std::string_view path;
        CompareOp op;
        json value;
        std::string_view detail;
    };
    // The type asked for comes from the literal, not from the state: null against 3 is "not a
    // number", null against an empty string is "not a string". A literal without an order is
    // reported even when both sides have the same type, as with true >= true.
    const Case kCases[] = {
        {"none", CompareOp::Less, 3, "got null, which is not a number"},
        {"name", CompareOp::GreaterOrEqual, 0, "got \"Ann\", which is not a number"},
        {"flag", CompareOp::Greater, 0, "got true, which is not a number"},
        {"list", CompareOp::LessOrEqual, 2, "got [1], which is not a number"},
        {"n", CompareOp::Less, "9", "got 5, which is not a string"},
        {"none", CompareOp::Greater, "", "got null, which is not a string"},
        // Only a hand-built expectation can hold these; the parser refuses them.
        {"n", CompareOp::Less, json::array({9}),
         "got 5, but < orders only numbers or strings, not an array"},
        {"none", CompareOp::Greater, nullptr,
         "got null, but > orders only numbers or strings, not null"},
        {"flag", CompareOp::GreaterOrEqual, true, "not a boolean"},
    };
    for (const auto& [path, op, value, detail] : kCases) {
        const ExpectResult result = Evaluate({std::string(path), op, value}, state);
        EXPECT_FALSE(result.isMet) << path;
        EXPECT_NE(result.detail.find(detail), std::string::npos)
            << path << "\n  got: " << result.detail;
    }
}

TEST(Evaluate, AMissingPathFailsWhateverTheOperator) {
    const json state = {{"board", json::array({nullptr})}};
    // Even != fails on a missing path, otherwise a misspelt path would make such a line pass
    // unnoticed. The board has one entry, so board.3 is out of range, and comparing it with null
    // does not match an absent value.
    for (std::string_view line : {"expect board.3 == null", "expect board.3 != 1",
                                  "expect gold < 1", "expect gold >= \"\""}) {
        const Command command = std::get<Command>(ParseLine(line, 1));
        const ExpectResult result = Evaluate(command.As<Expectation>(), state);
        EXPECT_FALSE(result.isMet) << line;
        EXPECT_TRUE(result.detail.starts_with("no value at "))
            << line << "\n  got: " << result.detail;
    }
}

TEST(Evaluate, TheDetailCompletesTheFailingLine) {
    const json state = GameState();
    struct Case {
        std::string_view line;
        bool isMet;
        std::string_view printed;
    };
    // The detail is filled in for expectations that hold too, as in the speed row, where it shows
    // the value found.
    constexpr Case kCases[] = {
        {R"(expect board.2 == "DragonLVL2")", false,
         R"(line 7: expect board.2 == "DragonLVL2": got null)"},
        {R"(expect board.1 == "DragonLVL2")", true,
         R"(line 7: expect board.1 == "DragonLVL2": got "DragonLVL2")"},
        {"expect money > 60", false, "line 7: expect money > 60: got 50"},
        {"expect speed <= 1.5", true, "line 7: expect speed <= 1.5: got 1.5"},
        {"expect zones.2.units.5 == null", false,
         "line 7: expect zones.2.units.5 == null: no value at zones.2.units.5: zones.2.units has 2 "
         "entries (0..1)"},
    };
    for (const auto& [line, isMet, printed] : kCases) {
        const Command command = std::get<Command>(ParseLine(line, 7));
        const ExpectResult result = Evaluate(command.As<Expectation>(), state);
        EXPECT_EQ(result.isMet, isMet) << line;
        // The detail itself carries no line number or command text. AtLine puts both before it, so
        // the two parts together give the printed line.
        EXPECT_EQ(AtLine(command, result.detail), printed);
    }
}

TEST(Evaluate, AStateWithBadTextOrNonFiniteNumbersNeverThrows) {
    // The byte 0xff never occurs in valid UTF-8, and the JSON library's default dump throws on it.
    // That dump also writes NaN as null, which would be misleading in the row that compares x with
    // null.
    const json state = {{"name", "Dragon\xff"},
                        {"x", std::numeric_limits<double>::quiet_NaN()},
                        {"y", std::numeric_limits<double>::infinity()}};
    struct Case {
        Expectation expectation;
        std::string_view detail;
    };
    // The bad byte is shown as U+FFFD, the bytes EF BF BD. NaN meets neither < nor >= and does not
    // equal null, while infinity is simply not below 1.
    const Case kCases[] = {
        {{"name", CompareOp::Equal, "Dragon"}, "got \"Dragon\xef\xbf\xbd\""},
        {{"name", CompareOp::Greater, "Z"}, "got \"Dragon\xef\xbf\xbd\""},
        {{"x", CompareOp::Equal, nullptr}, "got NaN"},
        {{"x", CompareOp::Less, 1}, "got NaN"},
        {{"x", CompareOp::GreaterOrEqual, 1}, "got NaN"},
        {{"y", CompareOp::Less, 1}, "got inf"},
    };
    for (const auto& [expectation, detail] : kCases) {
        // Declared outside the macro, because a variable made inside its statement would not be
        // visible to the checks after it.
        ExpectResult result;
        EXPECT_NO_THROW(result = Evaluate(expectation, state)) << expectation.path;
        EXPECT_FALSE(result.isMet) << expectation.path;
        EXPECT_EQ(result.detail, detail) << expectation.path;
    }
}

TEST(CompareOp, SymbolsRoundTripAndOthersAreRefused) {
    for (CompareOp op : {CompareOp::Equal, CompareOp::NotEqual, CompareOp::Less,
                         CompareOp::LessOrEqual, CompareOp::Greater, CompareOp::GreaterOrEqual}) {
        EXPECT_EQ(OpFromSymbol(OpSymbol(op)), op);
    }
    // Near misses must give an empty optional rather than the closest operator: === may not be
    // read as == with something left over.
    for (std::string_view symbol : {"=", "===", "=<", "<>", "", "eq"}) {
        EXPECT_FALSE(OpFromSymbol(symbol).has_value()) << symbol;
    }
}

}  // namespace
}  // namespace ember::script
