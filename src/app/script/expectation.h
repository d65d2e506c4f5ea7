#pragma once
// An `expect` check: a dotted path into the game's state JSON, an operator and a JSON value.
// Evaluating never throws: a missing path or a value of the wrong type is a failed check whose
// detail says what was found instead, so a scenario can print it next to the failing line.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

namespace ember::script {

enum class CompareOp { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

/// "==", "!=", "<", "<=", ">", ">=".
[[nodiscard]] std::string_view OpSymbol(CompareOp op);
/// The operator written as `symbol`, or nothing for any other text.
[[nodiscard]] std::optional<CompareOp> OpFromSymbol(std::string_view symbol);
/// True for <, <=, > and >=: these need numbers on both sides, or strings on both sides.
[[nodiscard]] bool IsOrdering(CompareOp op);

struct Expectation {
    std::string path;  // keys and array indexes joined by dots: "board.0", "zones.2.units.15"
    CompareOp op = CompareOp::Equal;
    nlohmann::json value;
    bool operator==(const Expectation&) const = default;
};

/// Why a path names nothing: the deepest part that exists and what it holds instead.
struct PathError {
    std::string reason;  // "no value at zones.5: zones has 3 entries (0..2)"
};

/// Never a null pointer: a path that names nothing is a PathError.
using PathLookup = std::variant<const nlohmann::json*, PathError>;

/// Walks `path` from `state`. A part addresses an object by key and an array by a decimal index
/// (digits only). The empty path names `state` itself; an empty part ("a..b") names nothing.
/// The pointer borrows from `state`.
[[nodiscard]] PathLookup ResolvePath(const nlohmann::json& state, std::string_view path);

struct ExpectResult {
    bool isMet = false;
    std::string detail;  // "got null", or why nothing could be compared; set whether met or not
};

/// `==` and `!=` compare JSON values exactly, numbers by value (1 == 1.0, also inside arrays and
/// objects). Ordering compares numbers with numbers and strings with strings (byte order); any
/// other pairing is not met. A path that names nothing is not met, whatever the operator.
[[nodiscard]] ExpectResult Evaluate(const Expectation& expectation, const nlohmann::json& state);

/// A value as a script author would write it. Unlike JSON, NaN and infinities show as such.
[[nodiscard]] std::string ShowValue(const nlohmann::json& value);

}  // namespace ember::script
