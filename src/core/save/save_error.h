#pragma once
// Why a save file or its JSON form could not be read. A bad file is data, not a bug: it is
// reported to the caller, never thrown and never a crash.
#include <string>

namespace ember::core {

struct SaveError {
    std::string where;   // "byte 209", "allEntity[2].indexInMerge", a file path; may be empty
    std::string reason;  // what is wrong there, in a few plain words

    /// "where: reason", or just the reason when there is no place to name.
    [[nodiscard]] std::string Text() const { return where.empty() ? reason : where + ": " + reason; }
};

}  // namespace ember::core
