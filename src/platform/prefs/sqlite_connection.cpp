/*
 * Owns one SQLite handle and turns each failing call into an SqliteError value instead of an
 * exception. Both ways of opening wrap the raw handle in a connection before looking at the result
 * code, so the destructor covers failure too. Text queries go through Prepare and step the
 * resulting statement once, while Execute hands its SQL straight to SQLite. Errors are worded from
 * the handle's latest call, so they are read right after the call that failed.
 */
#include "platform/prefs/sqlite_connection.h"

#include <cctype>
#include <utility>

#include <fmt/format.h>

#include <sqlite3.h>

namespace ember::prefs {

std::variant<SqliteConnection, SqliteError> SqliteConnection::Open(const std::filesystem::path& file,
                                                                   std::chrono::milliseconds busyTimeout) {
    sqlite3* database = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    SqliteConnection connection(database);  // closes the handle on every path, also a failed open
    if (code != SQLITE_OK) return connection.LastError(code);
    sqlite3_busy_timeout(database, static_cast<int>(busyTimeout.count()));
    return connection;
}

namespace {

// A file name as a URI path: every byte but the unreserved ones and '/' percent-encoded, so a
// '?' or '#' in a folder's name is not read as the start of the query.
std::string FileUri(const std::filesystem::path& file) {
    // For example, "/a b?.db" becomes "file:/a%20b%3F.db".
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        const bool isPlain = std::isalnum(c) != 0 || c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
        uri += isPlain ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
    }
    return uri;
}

}  // namespace

std::variant<SqliteConnection, SqliteError> SqliteConnection::OpenReadOnly(const std::filesystem::path& file) {
    sqlite3* database = nullptr;
    // "immutable=1" takes effect only because SQLITE_OPEN_URI is passed below. SQLite then skips
    // locking and change detection, so the file must not change while this connection is open.
    const std::string uri = FileUri(std::filesystem::absolute(file)) + "?immutable=1";
    const int code = sqlite3_open_v2(uri.c_str(), &database, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    SqliteConnection connection(database);
    if (code != SQLITE_OK) return connection.LastError(code);
    return connection;
}

SqliteConnection::~SqliteConnection() {
    // _v2: should a statement still be alive, the close waits for it instead of failing.
    if (database_ != nullptr) sqlite3_close_v2(database_);
}

SqliteConnection::SqliteConnection(SqliteConnection&& other) noexcept
    : database_(std::exchange(other.database_, nullptr)) {}

SqliteConnection& SqliteConnection::operator=(SqliteConnection&& other) noexcept {
    // Without this check a self-move would close the handle and then store the closed pointer
    // again.
    if (this != &other) {
        if (database_ != nullptr) sqlite3_close_v2(database_);
        database_ = std::exchange(other.database_, nullptr);
    }
    return *this;
}

// Replaces the wait set by Open. Zero or less turns waiting off, so a locked call fails at once.
void SqliteConnection::SetBusyTimeout(std::chrono::milliseconds busyTimeout) {
    sqlite3_busy_timeout(database_, static_cast<int>(busyTimeout.count()));
}

void SqliteConnection::KeepJournalOnClose(bool keep) {
    sqlite3_db_config(database_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keep ? 1 : 0, nullptr);
}

std::optional<SqliteError> SqliteConnection::Execute(const std::string& sql) {
    const int code = sqlite3_exec(database_, sql.c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return LastError(code);
    return std::nullopt;
}

// Steps only once, so later rows are not read. An empty result can mean no row or an empty value.
std::variant<std::string, SqliteError> SqliteConnection::QueryText(const std::string& sql) {
    auto prepared = Prepare(sql);
    if (auto* error = std::get_if<SqliteError>(&prepared)) return *error;
    auto& statement = std::get<SqliteStatement>(prepared);
    const auto step = statement.Step();
    if (auto* error = std::get_if<SqliteError>(&step)) return *error;
    return std::get<bool>(step) ? statement.ColumnText(0) : std::string();
}

std::variant<SqliteStatement, SqliteError> SqliteConnection::Prepare(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    // The length counts the terminating zero, which spares SQLite a copy of the text. Only the
    // first statement in `sql` is compiled, as the tail pointer is null.
    const int code = sqlite3_prepare_v3(database_, sql.c_str(), static_cast<int>(sql.size()) + 1,
                                        SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (code != SQLITE_OK) return LastError(code);
    return SqliteStatement(statement);
}

SqliteError SqliteConnection::LastError(int code) const {
    const char* message = database_ != nullptr ? sqlite3_errmsg(database_) : sqlite3_errstr(code);
    // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT, 517, becomes 5, SQLITE_BUSY. The
    // message is copied because SQLite may overwrite its buffer on the next call.
    return SqliteError{.code = code & 0xff, .message = message};
}

}  // namespace ember::prefs
