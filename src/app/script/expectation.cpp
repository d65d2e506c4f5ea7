/*
 * Checks one expectation against the state JSON and words the outcome for a person to read.
 * Evaluate first has ResolvePath walk the dotted path, one Step per part, to a pointer into the
 * state; a step that fails yields a sentence saying what stands there instead, and that ends the
 * check as not met. A value that was found goes to Order for the four ordering operators and is
 * compared by JSON equality for the other two. The state is neither copied nor changed, and it
 * must outlive the pointer a lookup hands out.
 */
#include "app/script/expectation.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <compare>
#include <cstdint>
#include <utility>

#include <fmt/format.h>

namespace ember::script {
namespace {

using Json = nlohmann::json;

struct OpName {
    CompareOp op;
    std::string_view symbol;
};
// Read in both directions, by OpSymbol and OpFromSymbol, so a new operator needs a row here as
// well as a case in Satisfies.
constexpr std::array<OpName, 6> kOps = {{{CompareOp::Equal, "=="},
                                         {CompareOp::NotEqual, "!="},
                                         {CompareOp::Less, "<"},
                                         {CompareOp::LessOrEqual, "<="},
                                         {CompareOp::Greater, ">"},
                                         {CompareOp::GreaterOrEqual, ">="}}};

// Enough keys to spot a typo in a path without flooding the line with a big object's keys.
constexpr std::size_t kKeysListed = 8;
constexpr std::string_view kRootName = "the state";

std::string_view NameOf(std::string_view prefix) { return prefix.empty() ? kRootName : prefix; }

std::string ListKeys(const Json& object) {
    std::string keys;
    std::size_t listed = 0;
    for (const auto& [key, value] : object.items()) {
        // With 10 keys the line shows the first 8 and then "... (2 more)"; with exactly 8 the loop
        // ends first and no tail is added.
        if (listed == kKeysListed) {
            return fmt::format("{}, ... ({} more)", keys, object.size() - listed);
        }
        keys += listed++ == 0 ? key : fmt::format(", {}", key);
    }
    return keys;
}

std::string MissingKey(const Json& object, std::string_view prefix, std::string_view key) {
    if (object.empty()) return fmt::format("{} is an empty object", NameOf(prefix));
    return fmt::format("{} has no key \"{}\" (keys: {})", NameOf(prefix), key, ListKeys(object));
}

std::string TypeWithArticle(const Json& value) {
    if (value.is_null()) return "null";
    return fmt::format("{} {}", value.is_array() || value.is_object() ? "an" : "a",
                       value.type_name());
}

std::string MissingIndex(const Json& array, std::string_view prefix, std::string_view part,
                         bool isIndex) {
    if (array.empty()) return fmt::format("{} is an empty array", NameOf(prefix));
    const std::string entries = fmt::format("{} entries (0..{})", array.size(), array.size() - 1);
    // `isIndex` tells two failures apart: on an array of 3, "x" is not an index at all, while 5 is
    // one but lies outside 0..2.
    if (!isIndex) {
        return fmt::format("{} is an array of {}, and \"{}\" is not an index", NameOf(prefix),
                           entries, part);
    }
    return fmt::format("{} has {}", NameOf(prefix), entries);
}

std::string NotAContainer(const Json& value, std::string_view prefix) {
    const std::string shown = value.is_null() ? "" : fmt::format(" ({})", ShowValue(value));
    return fmt::format("{} is {}{}, not an object or array", NameOf(prefix), TypeWithArticle(value),
                       shown);
}

// Digits only (unsigned parsing refuses a sign): "-1", "+1" and " 1" are reported, not guessed at.
std::optional<std::size_t> ParseIndex(std::string_view part) {
    std::size_t index = 0;
    const char* end = part.data() + part.size();
    const auto [stop, error] = std::from_chars(part.data(), end, index);
    // from_chars stops quietly at the first non-digit, so "5x" would give 5 without the check on
    // `stop`; a number too big for size_t is refused through `error`.
    if (part.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return index;
}

// One step of the walk: the child named by `part`, or why there is none.
std::variant<const Json*, std::string> Step(const Json& node, std::string_view prefix,
                                            std::string_view part) {
    if (node.is_object()) {
        // An object is searched by the part's text, so "2" is a key here and an index only under
        // an array.
        const auto found = node.find(part);
        if (found == node.end()) return MissingKey(node, prefix, part);
        return &*found;
    }
    if (node.is_array()) {
        const std::optional<std::size_t> index = ParseIndex(part);
        if (!index || *index >= node.size()) {
            return MissingIndex(node, prefix, part, index.has_value());
        }
        return &node[*index];
    }
    return NotAContainer(node, prefix);
}

// Integers compare exactly, even signed against unsigned; anything with a fraction as doubles.
std::partial_ordering CompareNumbers(const Json& a, const Json& b) {
    // As doubles 9007199254740993 and 9007199254740992 would be equal. std::cmp_less also keeps -1
    // below an unsigned 1, where a plain < would first convert it to a huge number.
    if (a.is_number_integer() && b.is_number_integer()) {
        const auto compare = [](auto x, auto y) {
            if (std::cmp_less(x, y)) return std::partial_ordering::less;
            if (std::cmp_greater(x, y)) return std::partial_ordering::greater;
            return std::partial_ordering::equivalent;
        };
        const auto left = [&](auto y) {
            return a.is_number_unsigned() ? compare(a.get<std::uint64_t>(), y)
                                          : compare(a.get<std::int64_t>(), y);
        };
        return b.is_number_unsigned() ? left(b.get<std::uint64_t>()) : left(b.get<std::int64_t>());
    }
    return a.get<double>() <=> b.get<double>();
}

// A NaN makes the numbers unordered, and then <, <=, > and >= are all false, so the check fails in
// either direction.
bool Satisfies(std::partial_ordering order, CompareOp op) {
    switch (op) {
        case CompareOp::Less: return order < 0;
        case CompareOp::LessOrEqual: return order <= 0;
        case CompareOp::Greater: return order > 0;
        case CompareOp::GreaterOrEqual: return order >= 0;
        case CompareOp::Equal: return order == 0;
        case CompareOp::NotEqual: return order != 0;
    }
    return false;
}

// The type of the wanted value decides the kind of comparison, and nothing is converted: the
// string "10" against the number 9 is not met, while "10" < "9" holds between strings because '1'
// sorts before '9'.
ExpectResult Order(const Json& actual, const Expectation& expectation) {
    const std::string got = fmt::format("got {}", ShowValue(actual));
    const Json& wanted = expectation.value;
    if (wanted.is_number()) {
        if (!actual.is_number()) return {false, fmt::format("{}, which is not a number", got)};
        return {Satisfies(CompareNumbers(actual, wanted), expectation.op), got};
    }
    if (wanted.is_string()) {
        if (!actual.is_string()) return {false, fmt::format("{}, which is not a string", got)};
        // compare() rather than <=> on the strings, which the web build's library lacks
        const auto order = actual.get_ref<const std::string&>().compare(wanted.get_ref<const std::string&>()) <=> 0;
        return {Satisfies(order, expectation.op), got};
    }
    return {false, fmt::format("{}, but {} orders only numbers or strings, not {}", got,
                               OpSymbol(expectation.op), TypeWithArticle(wanted))};
}

}  // namespace

std::string_view OpSymbol(CompareOp op) {
    for (const auto& [candidate, symbol] : kOps) {
        if (candidate == op) return symbol;
    }
    return "?";
}

std::optional<CompareOp> OpFromSymbol(std::string_view symbol) {
    for (const auto& [op, candidate] : kOps) {
        if (candidate == symbol) return op;
    }
    return std::nullopt;
}

bool IsOrdering(CompareOp op) { return op != CompareOp::Equal && op != CompareOp::NotEqual; }

PathLookup ResolvePath(const nlohmann::json& state, std::string_view path) {
    const Json* node = &state;
    if (path.empty()) return node;
    std::size_t start = 0;
    while (true) {
        // min turns npos, meaning no further dot, into the end of the path, which is also how the
        // last part is recognised below.
        const std::size_t dot = std::min(path.find('.', start), path.size());
        const std::string_view part = path.substr(start, dot - start);
        // A trailing dot ends up here too: after "a." `start` is 2, the path's size, which substr
        // accepts and answers with an empty part.
        if (part.empty()) {
            return PathError{fmt::format("no value at {}: the path has an empty part", path)};
        }
        // The prefix is the path walked so far without its last dot: in "zones.5" the second part
        // starts at 6, so the prefix is substr(0, 5), "zones".
        auto step = Step(*node, path.substr(0, start == 0 ? 0 : start - 1), part);
        if (const auto* reason = std::get_if<std::string>(&step)) {
            return PathError{fmt::format("no value at {}: {}", path, *reason)};
        }
        node = std::get<const Json*>(step);
        if (dot == path.size()) return node;
        start = dot + 1;
    }
}

ExpectResult Evaluate(const Expectation& expectation, const nlohmann::json& state) {
    const PathLookup lookup = ResolvePath(state, expectation.path);
    if (const auto* error = std::get_if<PathError>(&lookup)) return {false, error->reason};
    const Json& actual = *std::get<const Json*>(lookup);
    if (IsOrdering(expectation.op)) return Order(actual, expectation);
    const bool isEqual = actual == expectation.value;
    // One test serves both operators: for != the right side is false, so the check is met when the
    // values differ.
    return {isEqual == (expectation.op == CompareOp::Equal),
            fmt::format("got {}", ShowValue(actual))};
}

std::string ShowValue(const nlohmann::json& value) {
    // dump() writes NaN and infinities as null, which would hide them. Only the value itself is
    // looked at, so a NaN inside an array still shows as null.
    if (value.is_number_float() && !std::isfinite(value.get<double>())) {
        const double number = value.get<double>();
        return std::isnan(number) ? "NaN" : number > 0 ? "inf" : "-inf";
    }
    // Replace, never throw: the state may carry a name that is not valid UTF-8.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace ember::script
