#pragma once
// A connection to one SQLite database file: the little of SQLite the preferences store needs,
// with errors returned as data. Used by SqlitePreferences and by its tests.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "platform/prefs/sqlite_error.h"
#include "platform/prefs/sqlite_statement.h"

struct sqlite3;

namespace ember::prefs {

class SqliteConnection {
public:
    /// Opens `file` for reading and writing, creating an empty database when it is missing. A
    /// writer that finds the database locked by another process waits up to `busyTimeout`.
    static std::variant<SqliteConnection, SqliteError> Open(const std::filesystem::path& file,
                                                            std::chrono::milliseconds busyTimeout);

    /// Opens an existing `file` for reading only, as an immutable database: nothing is created or
    /// written beside it (no -shm, no journal replay), so it works in a folder that cannot be
    /// written. A -wal journal a crash left is not read.
    static std::variant<SqliteConnection, SqliteError> OpenReadOnly(const std::filesystem::path& file);

    ~SqliteConnection();
    SqliteConnection(SqliteConnection&& other) noexcept;
    SqliteConnection& operator=(SqliteConnection&& other) noexcept;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    /// How long a call that finds the database locked by another process waits for it.
    void SetBusyTimeout(std::chrono::milliseconds busyTimeout);

    /// While true, closing the last connection leaves the -wal journal exactly as it is, instead of
    /// folding it into the database and deleting it. Off by default, as in SQLite.
    void KeepJournalOnClose(bool keep);

    /// Runs fixed SQL (one or more statements), ignoring any rows. Never for values: bind those.
    [[nodiscard]] std::optional<SqliteError> Execute(const std::string& sql);
    /// The first column of the first row as text; "" when there is no row.
    [[nodiscard]] std::variant<std::string, SqliteError> QueryText(const std::string& sql);
    /// Prepares a statement meant to be run many times.
    [[nodiscard]] std::variant<SqliteStatement, SqliteError> Prepare(const std::string& sql);

private:
    explicit SqliteConnection(sqlite3* database) : database_(database) {}
    [[nodiscard]] SqliteError LastError(int code) const;

    sqlite3* database_ = nullptr;
};

}  // namespace ember::prefs
