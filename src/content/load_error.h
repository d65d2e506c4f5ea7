#pragma once
// Why a content file could not be used. A content file can be wrong with no bug anywhere, so every
// loader returns one of these instead of the value, naming the file and the exact field.
#include <string>

#include <fmt/format.h>

namespace ember::content {

struct LoadError {
    std::string file;    // the file's name, "units.json"
    std::string field;   // address of the value inside the file, "units[3].damage"; empty when the
                         // fault concerns the file as a whole (missing, not JSON)
    std::string reason;  // what is wrong, "missing", "expected an integer", …

    /// One line for the log: "units.json: units[3].damage: missing".
    [[nodiscard]] std::string Message() const {
        if (field.empty()) return fmt::format("{}: {}", file, reason);
        return fmt::format("{}: {}: {}", file, field, reason);
    }

    bool operator==(const LoadError&) const = default;
};

}  // namespace ember::content
