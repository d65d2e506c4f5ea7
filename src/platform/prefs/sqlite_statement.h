#pragma once
// One prepared SQLite statement, made by SqliteConnection::Prepare. Values always go in as bound
// parameters, never as SQL text. It must not outlive its connection.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "platform/prefs/sqlite_error.h"

struct sqlite3_stmt;

namespace ember::prefs {

class SqliteStatement {
public:
    enum class Kind { Integer, Real, Text, Blob, Null };

    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    /// Parameters count from 1. The text is copied, so it need not outlive the call.
    void BindText(int index, std::string_view text);
    void BindInt(int index, std::int32_t value);

    /// Runs to the next row: true when a row is ready, false when the statement is done.
    std::variant<bool, SqliteError> Step();
    /// Makes the statement ready to run again (bindings stay).
    void Reset();

    /// Columns of the current row count from 0.
    [[nodiscard]] Kind ColumnKind(int column) const;
    [[nodiscard]] std::int64_t ColumnInt64(int column) const;
    [[nodiscard]] std::string ColumnText(int column) const;  // every byte, NULs included

private:
    friend class SqliteConnection;
    explicit SqliteStatement(sqlite3_stmt* statement) : statement_(statement) {}

    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace ember::prefs
