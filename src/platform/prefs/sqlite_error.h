#pragma once
// What went wrong in an SQLite call, kept as data so callers can tell a damaged file from a
// passing trouble (a lock held too long, a full disk) without seeing sqlite3.h.
#include <string>

namespace ember::prefs {

struct SqliteError {
    int code = 0;         // SQLite's primary result code
    std::string message;  // SQLite's words for it

    /// The file is not a database or a page of it is corrupt: using it further cannot help.
    [[nodiscard]] bool IsDamage() const;
    /// Another connection holds a lock this call needed.
    [[nodiscard]] bool IsBusy() const;
};

}  // namespace ember::prefs
