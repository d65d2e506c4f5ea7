/*
 * Owns one prepared statement and finalizes it exactly once, since a move leaves null behind.
 * Parameters are bound first, then Step runs until it returns false or an error, and columns are
 * read only while a row is current. Reset must come before the next round of binding.
 */
#include "platform/prefs/sqlite_statement.h"

#include <utility>

#include <sqlite3.h>

namespace ember::prefs {

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }  // accepts null

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(statement_);
        statement_ = std::exchange(other.statement_, nullptr);
    }
    return *this;
}

void SqliteStatement::BindText(int index, std::string_view text) {
    // A null pointer would bind SQL NULL, and an empty string_view may carry one.
    const char* bytes = text.data() != nullptr ? text.data() : "";
    sqlite3_bind_text64(statement_, index, bytes, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void SqliteStatement::BindInt(int index, std::int32_t value) { sqlite3_bind_int(statement_, index, value); }

std::variant<bool, SqliteError> SqliteStatement::Step() {
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT, 517, becomes 5, SQLITE_BUSY, which
    // IsBusy matches.
    return SqliteError{.code = code & 0xff, .message = sqlite3_errmsg(sqlite3_db_handle(statement_))};
}

// The result is dropped because it only repeats a failure that Step has already returned.
void SqliteStatement::Reset() { sqlite3_reset(statement_); }

SqliteStatement::Kind SqliteStatement::ColumnKind(int column) const {
    switch (sqlite3_column_type(statement_, column)) {
        case SQLITE_INTEGER: return Kind::Integer;
        case SQLITE_FLOAT: return Kind::Real;
        case SQLITE_TEXT: return Kind::Text;
        case SQLITE_BLOB: return Kind::Blob;
        default: return Kind::Null;
    }
}

std::int64_t SqliteStatement::ColumnInt64(int column) const { return sqlite3_column_int64(statement_, column); }

std::string SqliteStatement::ColumnText(int column) const {
    // The text is fetched before its byte count, since fetching may convert the value and change
    // its length.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    if (bytes == nullptr) return std::string();
    return std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

}  // namespace ember::prefs
