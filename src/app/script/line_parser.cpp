/*
 * Turns one script line into a Command, or into a ParseError that carries the trimmed line and a
 * usage hint. ParseLine cuts the comment, trims, then tries the rows of kSyntax in order; the
 * first row whose name matches hands the same Cursor, now past the name, to its parse function.
 * That function returns Parsed: either Arguments or an Invalid reason, which ParseLine wraps with
 * the row's usage. Words are views into the caller's line, so whatever goes into a Command is
 * copied or converted first. Nothing is kept between calls.
 */
#include "app/script/line_parser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include <fmt/format.h>

namespace ember::script {
namespace {

constexpr std::string_view kSpace = " \t\r\n\v\f";

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kSpace);
    // A text of blanks alone gives an empty view; without this check, substr would be asked to
    // start at npos and would throw.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// Reads a line word by word; whatever is left can be taken whole (a name with spaces).
class Cursor {
public:
    explicit Cursor(std::string_view text) : rest_(Trim(text)) {}

    /// The next word, or empty at the end.
    std::string_view Next() {
        // With no blank left the search gives npos, the largest size_t, and min turns it into the
        // length, so the last word is the whole rest.
        const std::size_t end = std::min(rest_.find_first_of(kSpace), rest_.size());
        const std::string_view word = rest_.substr(0, end);
        // Trimming again keeps the rule the constructor sets up: rest_ never starts or ends with a
        // blank. That is why an empty word can only mean the end, and why IsAtEnd is a plain empty
        // test.
        rest_ = Trim(rest_.substr(end));
        return word;
    }
    [[nodiscard]] std::string_view Rest() const { return rest_; }
    [[nodiscard]] bool IsAtEnd() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

// A parser's complaint about its arguments; the line and the usage are added around it.
struct Invalid {
    std::string reason;
};
using Parsed = std::variant<Arguments, Invalid>;

Parsed Ok(Arguments arguments) {
    return Parsed(std::in_place_type<Arguments>, std::move(arguments));
}
Parsed Fail(std::string reason) {
    return Parsed(std::in_place_type<Invalid>, Invalid{std::move(reason)});
}

Parsed WrongCount() { return Fail("wrong number of arguments"); }

// Exactly `N` words and nothing after them.
template <std::size_t N>
std::optional<std::array<std::string_view, N>> Words(Cursor& cursor) {
    std::array<std::string_view, N> words;
    for (auto& word : words) {
        word = cursor.Next();
        // Too few words end here and too many at the IsAtEnd test below; both give nullopt, so
        // callers report them alike through WrongCount.
        if (word.empty()) return std::nullopt;
    }
    if (!cursor.IsAtEnd()) return std::nullopt;
    return words;
}

// std::from_chars, also for floating point where the library has only the integer forms (the
// web build's): strtod in the "C" locale reads the same words, once the forms from_chars refuses
// (leading blanks or '+', hexadecimal) are refused first.
template <typename T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#ifndef __cpp_lib_to_chars
    if constexpr (std::is_floating_point_v<T>) {
        const std::string text(first, last);
        const bool isRefused = text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])) != 0 ||
                               text.find_first_of("xX") != std::string::npos;
        if (isRefused) return {first, std::errc::invalid_argument};
        char* stop = nullptr;
        // strtod sets errno on a range error but never clears it, so a stale ERANGE would reject a
        // good number.
        errno = 0;
        const double read = std::strtod(text.c_str(), &stop);
        if (stop == text.c_str()) return {first, std::errc::invalid_argument};
        // The stop position in the copy is carried back to the caller's own characters, because
        // ParseNumber compares it with its own end pointer.
        const char* end = first + (stop - text.c_str());
        // The value is read as a double, so 1e39 arrives intact for a float and has to be refused
        // before the narrowing cast.
        if (errno == ERANGE || std::abs(read) > std::numeric_limits<T>::max()) return {end, std::errc::result_out_of_range};
        value = static_cast<T>(read);
        return {end, std::errc{}};
    } else {
        return std::from_chars(first, last, value);
    }
#else
    return std::from_chars(first, last, value);
#endif
}

// The whole word as a number: "5x", "" and out-of-range values are not numbers, nor are
// infinities and NaN, which no screen point or duration can be.
template <typename T>
std::optional<T> ParseNumber(std::string_view word) {
    T value{};
    const char* end = word.data() + word.size();
    const auto [stop, error] = FromChars(word.data(), end, value);
    // Parsing stops at the first character that does not fit: for "5x" stop points at the x, not
    // at end, and the word is refused. For an int, "1.5" fails the same way at the dot.
    if (word.empty() || error != std::errc{} || stop != end) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

// Both bounds are included. T comes from the bounds and also picks the grammar: 0 and an int limit
// accept whole numbers only, 0.0 accepts fractions.
template <typename T>
std::optional<T> ParseInRange(std::string_view word, T min, T max) {
    const std::optional<T> value = ParseNumber<T>(word);
    if (!value || *value < min || *value > max) return std::nullopt;
    return value;
}

std::optional<double> ParseSeconds(std::string_view word) {
    return ParseInRange(word, 0.0, kMaxScriptSeconds);
}

Parsed BadSeconds() { return Fail(fmt::format("SECONDS must be a number from 0 to {}", kMaxScriptSeconds)); }

// A comment runs from a "#" at the start of the line or after a space to the end of the line;
// a "#" inside a word ("Item#3") or inside a JSON string ("a # b") belongs to the command.
std::string_view WithoutComment(std::string_view line) {
    bool isInString = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (isInString) {
            if (c == '\\') {
                ++i;  // the escaped character cannot end the string
            } else if (c == '"') {
                isInString = false;
            }
        } else if (c == '"') {
            isInString = true;
        } else if (c == '#' && (i == 0 || kSpace.find(line[i - 1]) != std::string_view::npos)) {
            // "wait 1 # pause" becomes "wait 1 "; the blank before the mark stays, and ParseLine
            // trims it.
            return line.substr(0, i);
        }
    }
    return line;
}

// The pattern the other fixed-length parsers follow: count the words first, then check each value,
// so that a missing word is reported as a count and not as a bad number.
Parsed ParseWait(Cursor& cursor) {
    const auto words = Words<1>(cursor);
    if (!words) return WrongCount();
    const std::optional<double> seconds = ParseSeconds((*words)[0]);
    if (!seconds) return BadSeconds();
    return Ok(Wait{*seconds});
}

Parsed ParseFrames(Cursor& cursor) {
    const auto words = Words<1>(cursor);
    if (!words) return WrongCount();
    const std::optional<int> count = ParseInRange((*words)[0], 0, kMaxScriptFrames);
    if (!count) return Fail(fmt::format("N must be an integer from 0 to {}", kMaxScriptFrames));
    return Ok(Frames{*count});
}

Parsed ParseTap(Cursor& cursor) {
    if (cursor.IsAtEnd()) return Fail("NAME is missing");
    return Ok(Tap{std::string(cursor.Rest())});
}

// Here the name is a single word, because the text follows it. The text may be empty: "type Field"
// gives an empty string, not an error.
Parsed ParseType(Cursor& cursor) {
    const std::string_view name = cursor.Next();
    if (name.empty()) return Fail("NAME is missing");
    return Ok(Type{std::string(name), std::string(cursor.Rest())});
}

// Serves press, move and release, which differ only in the Kind of their row. The coordinates have
// no range check, so negative ones pass.
Parsed ParsePointer(Cursor& cursor) {
    const auto words = Words<2>(cursor);
    if (!words) return WrongCount();
    const std::optional<float> x = ParseNumber<float>((*words)[0]);
    const std::optional<float> y = ParseNumber<float>((*words)[1]);
    if (!x || !y) return Fail("X and Y must be numbers (screen pixels)");
    return Ok(Pointer{*x, *y});
}

// Cells count from 1, unlike the bot index of steer, which counts from 0. The same cell twice is
// accepted here.
Parsed ParseDrag(Cursor& cursor) {
    const auto words = Words<2>(cursor);
    if (!words) return WrongCount();
    const std::optional<int> from = ParseInRange((*words)[0], 1, kBoardCells);
    const std::optional<int> to = ParseInRange((*words)[1], 1, kBoardCells);
    if (!from || !to) {
        return Fail(fmt::format("A and B must be board cells, integers 1..{}", kBoardCells));
    }
    return Ok(Drag{*from, *to});
}

Parsed ParseJoystick(Cursor& cursor) {
    const auto words = Words<3>(cursor);
    if (!words) return WrongCount();
    const std::optional<float> horizontal = ParseInRange((*words)[0], -1.0f, 1.0f);
    const std::optional<float> vertical = ParseInRange((*words)[1], -1.0f, 1.0f);
    if (!horizontal || !vertical) return Fail("H and V must be numbers in [-1, 1]");
    const std::optional<double> seconds = ParseSeconds((*words)[2]);
    if (!seconds) return BadSeconds();
    return Ok(Joystick{*horizontal, *vertical, *seconds});
}

Parsed ParseSteer(Cursor& cursor) {
    const auto words = Words<2>(cursor);
    if (!words) return WrongCount();
    const std::optional<int> bot = ParseInRange((*words)[0], 0, kMaxScriptBot);
    if (!bot) return Fail(fmt::format("BOT must be a bot zone's index, an integer 0..{}", kMaxScriptBot));
    const std::optional<double> seconds = ParseSeconds((*words)[1]);
    if (!seconds) return BadSeconds();
    return Ok(Steer{*bot, *seconds});
}

Parsed ParseSwitch(Cursor& cursor) {
    const auto words = Words<1>(cursor);
    if (!words) return WrongCount();
    const std::string_view word = (*words)[0];
    if (word != "on" && word != "off") return Fail("expected on or off");
    return Ok(Switch{word == "on"});
}

Parsed ParseAdShow(Cursor& cursor) {
    const auto words = Words<1>(cursor);
    if (!words) return WrongCount();
    return Ok(AdShow{std::string((*words)[0])});
}

// A JSON string literal, unescaped; anything else (a number, "abc" with text after it) is not.
std::optional<std::string> ParseJsonString(std::string_view text) {
    // With exceptions turned off, malformed text gives a discarded value, which is not a string
    // either, so one test covers both cases.
    const nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
}

Parsed ParsePref(Cursor& cursor) {
    const std::string_view key = cursor.Next();
    const std::string_view text = cursor.Rest();
    if (key.empty() || text.empty()) return WrongCount();
    // The first character decides the type: a quote means a string, anything else must be an
    // integer. So 5 and "5" are stored as different types.
    if (text.front() == '"') {
        std::optional<std::string> value = ParseJsonString(text);
        if (!value) return Fail("VALUE is not a valid JSON string literal");
        return Ok(Pref{std::string(key), PrefValue(std::move(*value))});
    }
    // The whole rest is parsed, so "5 6" is refused at the space, and 2147483648 is refused as one
    // past the 32-bit maximum.
    const std::optional<std::int32_t> number = ParseNumber<std::int32_t>(text);
    if (!number) {
        return Fail("VALUE must be a 32-bit integer or a JSON string literal such as \"abc\"");
    }
    return Ok(Pref{std::string(key), PrefValue(*number)});
}

Parsed ParseState(Cursor& cursor) {
    if (!cursor.IsAtEnd()) return WrongCount();
    return Ok(std::monostate{});
}

// Parts are separated by dots, so ".a", "a." and "a..b" each have an empty one.
bool HasEmptyPart(std::string_view path) {
    return path.empty() || path.front() == '.' || path.back() == '.' ||
           path.find("..") != std::string_view::npos;
}

Parsed ParseExpect(Cursor& cursor) {
    const std::string_view path = cursor.Next();
    const std::string_view symbol = cursor.Next();
    const std::string_view text = cursor.Rest();
    if (path.empty() || symbol.empty() || text.empty()) return WrongCount();
    if (HasEmptyPart(path)) return Fail("PATH has an empty part");
    const std::optional<CompareOp> op = OpFromSymbol(symbol);
    if (!op) return Fail("OP must be one of == != < <= > >=");
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    // A JSON null is a valid value and not a discarded one, so "expect result == null" passes.
    if (value.is_discarded()) return Fail("VALUE is not a JSON literal");
    if (IsOrdering(*op) && !value.is_number() && !value.is_string()) {
        return Fail(fmt::format("{} needs a number or a string", symbol));
    }
    return Ok(Expectation{std::string(path), *op, std::move(value)});
}

bool HasPngExtension(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    // The extension is lowered first, so "shot.PNG" passes. The lambda takes unsigned char because
    // tolower is undefined for negative values other than EOF.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".png";
}

Parsed ParseScreenshot(Cursor& cursor) {
    if (cursor.IsAtEnd()) return WrongCount();
    std::filesystem::path file(cursor.Rest());
    if (!HasPngExtension(file)) return Fail("FILE must end in .png");
    return Ok(Screenshot{std::move(file)});
}

struct Syntax {
    std::string_view name;  // one or more words
    Kind kind;
    std::string_view usage;
    Parsed (*parse)(Cursor&);
};

// The first matching row wins, so a name that is the opening words of another, such as a bare
// "ads", would have to come after it. The size must equal the number of rows: a spare element
// would have an empty name, which TakeName matches with any line, and a null parse function.
constexpr std::array<Syntax, 19> kSyntax = {{
    {"wait", Kind::Wait, "wait SECONDS", ParseWait},
    {"frames", Kind::Frames, "frames N", ParseFrames},
    {"tap", Kind::Tap, "tap NAME", ParseTap},
    {"press", Kind::Press, "press X Y", ParsePointer},
    {"move", Kind::Move, "move X Y", ParsePointer},
    {"release", Kind::Release, "release X Y", ParsePointer},
    {"drag", Kind::Drag, "drag A B", ParseDrag},
    {"joystick", Kind::Joystick, "joystick H V SECONDS", ParseJoystick},
    {"steer", Kind::Steer, "steer BOT SECONDS", ParseSteer},
    {"network", Kind::Network, "network on|off", ParseSwitch},
    {"ads fill", Kind::AdsFill, "ads fill on|off", ParseSwitch},
    {"ads show", Kind::AdsShow, "ads show PLACEMENT", ParseAdShow},
    {"pref", Kind::Pref, "pref KEY VALUE", ParsePref},
    {"state", Kind::State, "state", ParseState},
    {"expect", Kind::Expect, "expect PATH OP VALUE", ParseExpect},
    {"screenshot", Kind::Screenshot, "screenshot FILE.png", ParseScreenshot},
    {"background", Kind::Background, "background on|off", ParseSwitch},
    {"type", Kind::Type, "type NAME TEXT", ParseType},
    {"back", Kind::Back, "back", ParseState},
}};

// Consumes the command's words from `cursor`; on a mismatch the cursor is left partly read.
bool TakeName(Cursor& cursor, std::string_view name) {
    Cursor words(name);
    while (!words.IsAtEnd()) {
        // Whole words are compared, so "waiting" is not "wait". If the line runs out first, Next
        // gives an empty word, which differs from the name's: "ads" alone does not match "ads
        // fill".
        if (cursor.Next() != words.Next()) return false;
    }
    return true;
}

std::string UnknownCommand(std::string_view word) {
    std::string names;
    for (const Syntax& syntax : kSyntax) {
        names += fmt::format("{}{}", names.empty() ? "" : ", ", syntax.name);
    }
    return fmt::format("unknown command \"{}\" (commands: {})", word, names);
}

}  // namespace

std::string ParseError::Message() const {
    const std::string where = file.empty() ? "" : fmt::format("{}: ", Printable(file));
    if (line == 0) return fmt::format("{}{}", where, reason);
    return fmt::format("{}line {}: {}: {}", where, line, Printable(text), Printable(reason));
}

LineResult ParseLine(std::string_view line, int number) {
    const std::string_view text = Trim(WithoutComment(line));
    if (text.empty()) return NoCommand{};
    for (const Syntax& syntax : kSyntax) {
        // Each row starts from a fresh cursor, because a failed TakeName has already consumed
        // words.
        Cursor cursor(text);
        if (!TakeName(cursor, syntax.name)) continue;
        Parsed parsed = syntax.parse(cursor);
        if (auto* invalid = std::get_if<Invalid>(&parsed)) {
            return ParseError{{},
                              number,
                              std::string(text),
                              fmt::format("{} (usage: {})", invalid->reason, syntax.usage)};
        }
        return Command{syntax.kind, number, std::string(text),
                       std::move(std::get<Arguments>(parsed))};
    }
    return ParseError{{}, number, std::string(text), UnknownCommand(Cursor(text).Next())};
}

}  // namespace ember::script
