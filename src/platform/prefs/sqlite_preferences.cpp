#include "platform/prefs/sqlite_preferences.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <thread>
#include <vector>

#include "platform/files/browser_storage.h"
#include "platform/log/log.h"

namespace ember::prefs {
namespace {

// `value` has no declared type on purpose: such a column keeps each value as it was bound, so the
// text "5" stays a text and 5 stays an integer (a typed column would convert one into the other).
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO preferences(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kSelectAll = "SELECT key, value FROM preferences";
constexpr const char* kUserTables =
    "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'";
constexpr const char* kOurColumns = "SELECT name, pk FROM pragma_table_info('preferences') ORDER BY cid";

// The file must be set aside: nothing in it can be trusted.
struct Damage {
    std::string reason;
};
// The file may well be fine (locked, no space, no permission): leave it alone.
struct Failure {
    std::string reason;
};
struct Opened {
    SqliteConnection connection;
    SqliteStatement upsert;
    MemoryPreferences values;
};
using Problem = std::variant<Damage, Failure>;
using Attempt = std::variant<Opened, Damage, Failure>;

Problem FromError(const SqliteError& error) {
    if (error.IsDamage()) return Damage{error.message};
    return Failure{error.message};
}

Attempt FromProblem(Problem problem) {
    if (auto* damage = std::get_if<Damage>(&problem)) return std::move(*damage);
    return std::get<Failure>(std::move(problem));
}

std::optional<Problem> CheckPages(SqliteConnection& connection) {
    // quick_check reads every page without the slow index cross-checks; the file is a few pages.
    auto result = connection.QueryText("PRAGMA quick_check");
    if (auto* error = std::get_if<SqliteError>(&result)) return FromError(*error);
    const auto& verdict = std::get<std::string>(result);
    if (verdict != "ok") return Damage{"integrity check: " + verdict};
    return std::nullopt;
}

std::variant<std::vector<std::string>, SqliteError> UserTables(SqliteConnection& connection) {
    auto prepared = connection.Prepare(kUserTables);
    if (auto* error = std::get_if<SqliteError>(&prepared)) return *error;
    auto& statement = std::get<SqliteStatement>(prepared);
    std::vector<std::string> names;
    for (;;) {
        auto step = statement.Step();
        if (auto* error = std::get_if<SqliteError>(&step)) return *error;
        if (!std::get<bool>(step)) return names;
        names.push_back(statement.ColumnText(0));
    }
}

// Exactly (key primary key, value), in this order.
std::variant<bool, SqliteError> HasOurColumns(SqliteConnection& connection) {
    auto prepared = connection.Prepare(kOurColumns);
    if (auto* error = std::get_if<SqliteError>(&prepared)) return *error;
    auto& statement = std::get<SqliteStatement>(prepared);
    struct Column { const char* name; std::int64_t primaryKey; };
    constexpr Column kWant[] = {{"key", 1}, {"value", 0}};
    std::size_t seen = 0;
    for (;; ++seen) {
        auto step = statement.Step();
        if (auto* error = std::get_if<SqliteError>(&step)) return *error;
        if (!std::get<bool>(step)) break;
        if (seen >= std::size(kWant)) return false;
        if (statement.ColumnText(0) != kWant[seen].name || statement.ColumnInt64(1) != kWant[seen].primaryKey) {
            return false;
        }
    }
    return seen == std::size(kWant);
}

// An empty database gets our table; one that holds other tables and not ours belongs to
// something else, and one whose table has other columns cannot be read as ours.
std::optional<Problem> CheckShape(SqliteConnection& connection) {
    auto tables = UserTables(connection);
    if (auto* error = std::get_if<SqliteError>(&tables)) return FromError(*error);
    const auto& names = std::get<std::vector<std::string>>(tables);
    if (names.empty()) return std::nullopt;
    if (std::find(names.begin(), names.end(), "preferences") == names.end()) {
        return Damage{"it holds other tables and no preferences table"};
    }
    auto columns = HasOurColumns(connection);
    if (auto* error = std::get_if<SqliteError>(&columns)) return FromError(*error);
    if (!std::get<bool>(columns)) return Damage{"the preferences table has other columns"};
    return std::nullopt;
}

// SQLite does not wait for a busy lock while it changes the journal mode, which happens when
// two processes create the same fresh file at once; so the wait is done here. Once a file is in
// WAL mode it stays so, and the pragma returns at once.
std::variant<std::string, SqliteError> SwitchToWal(SqliteConnection& connection, std::chrono::milliseconds busyTimeout) {
    constexpr std::chrono::milliseconds kRetryStep{5};
    const auto deadline = std::chrono::steady_clock::now() + busyTimeout;
    for (;;) {
        auto mode = connection.QueryText("PRAGMA journal_mode=WAL");
        const auto* error = std::get_if<SqliteError>(&mode);
        if (error == nullptr || !error->IsBusy() || std::chrono::steady_clock::now() >= deadline) return mode;
        std::this_thread::sleep_for(kRetryStep);
    }
}

std::optional<Problem> SetUpJournal(SqliteConnection& connection, const std::filesystem::path& file,
                                    std::chrono::milliseconds busyTimeout) {
    auto mode = SwitchToWal(connection, busyTimeout);
    if (auto* error = std::get_if<SqliteError>(&mode)) return FromError(*error);
    if (std::get<std::string>(mode) != "wal") {
        // Some file systems cannot share the WAL index; the rollback journal is just as durable.
        log::Linef("Preferences {}: WAL journal unavailable, using {}", file.string(), std::get<std::string>(mode));
    }
    if (auto error = connection.Execute("PRAGMA synchronous=FULL")) return FromError(*error);
    if (auto error = connection.Execute(kCreateTable)) return FromError(*error);
    return std::nullopt;
}

// Adds one stored row to `values`; false when its value is neither kind we write.
bool LoadRow(const SqliteStatement& rows, MemoryPreferences& values) {
    const std::string key = rows.ColumnText(0);
    switch (rows.ColumnKind(1)) {
        case SqliteStatement::Kind::Integer: {
            const std::int64_t value = rows.ColumnInt64(1);
            if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
                return false;
            }
            values.SetInt(key, static_cast<std::int32_t>(value));
            return true;
        }
        case SqliteStatement::Kind::Text: values.SetString(key, rows.ColumnText(1)); return true;
        default: return false;
    }
}

// A row we did not write (a real, a blob, a huge integer) is skipped: its key reads as absent
// until the game writes it again, and the other settings survive.
std::variant<MemoryPreferences, Problem> LoadValues(SqliteConnection& connection, const std::filesystem::path& file) {
    auto prepared = connection.Prepare(kSelectAll);
    if (auto* error = std::get_if<SqliteError>(&prepared)) return FromError(*error);
    auto& rows = std::get<SqliteStatement>(prepared);
    MemoryPreferences values;
    for (;;) {
        auto step = rows.Step();
        if (auto* error = std::get_if<SqliteError>(&step)) return FromError(*error);
        if (!std::get<bool>(step)) return values;
        if (!LoadRow(rows, values)) {
            log::Linef("Preferences {}: ignoring key \"{}\", its value is not a 32-bit integer or a text",
                       file.string(), rows.ColumnText(0));
        }
    }
}

Attempt TryOpen(const std::filesystem::path& file, const SqlitePreferencesDesc& desc) {
    auto opened = SqliteConnection::Open(file, desc.busyTimeout);
    if (auto* error = std::get_if<SqliteError>(&opened)) return FromProblem(FromError(*error));
    auto& connection = std::get<SqliteConnection>(opened);

    // Until the file has passed its checks, closing must not fold a stale -wal into a damaged
    // database and delete it: both go aside as they were. A foreign file is checked before the
    // journal mode is switched, so it is not changed either.
    connection.KeepJournalOnClose(true);
    if (auto problem = CheckPages(connection)) return FromProblem(std::move(*problem));
    if (auto problem = CheckShape(connection)) return FromProblem(std::move(*problem));
    if (auto problem = SetUpJournal(connection, file, desc.busyTimeout)) return FromProblem(std::move(*problem));

    auto loaded = LoadValues(connection, file);
    if (auto* problem = std::get_if<Problem>(&loaded)) return FromProblem(std::move(*problem));
    auto upsert = connection.Prepare(kUpsert);
    if (auto* error = std::get_if<SqliteError>(&upsert)) return FromProblem(FromError(*error));
    connection.KeepJournalOnClose(false);
    return Opened{std::move(connection), std::get<SqliteStatement>(std::move(upsert)),
                  std::get<MemoryPreferences>(std::move(loaded))};
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path named = file;
    named += suffix;
    return named;
}

// "prefs.sqlite3.corrupt-…, with prefs.sqlite3-wal and prefs.sqlite3-shm under the same stamp"
std::string Describe(const std::filesystem::path& file, const std::vector<files::MovedFile>& moved) {
    std::string database;
    std::string journal;
    for (const auto& member : moved) {
        if (member.from == file) {
            database = member.to.string();
        } else {
            journal += (journal.empty() ? "" : " and ") + member.from.filename().string();
        }
    }
    if (database.empty()) return journal + " set aside";
    if (journal.empty()) return "set aside as " + database;
    return "set aside as " + database + ", with " + journal + " under the same stamp";
}

// SQLite's integrity report spans lines, one per problem; a log line holds the first few.
std::string OneLine(const std::string& text) {
    constexpr std::size_t kMaxLength = 160;  // characters; the first problems say enough
    std::string line;
    for (char c : text) {
        if (c == '\n') line += "; "; else line += c;
    }
    if (line.size() > kMaxLength) line = line.substr(0, kMaxLength) + "...";
    return line;
}

// The journal files go first: were the database renamed and the old -wal left behind, SQLite
// would replay its pages into the fresh file.
std::optional<PreferencesError> SetAside(const std::filesystem::path& file, const Damage& damage,
                                         const files::WallClock& clock) {
    const std::filesystem::path group[] = {WithSuffix(file, "-wal"), WithSuffix(file, "-shm"), file};
    auto moved = files::SetAsideDamagedFiles(group, clock);
    if (auto* error = std::get_if<files::SetAsideError>(&moved)) {
        return PreferencesError{file, "damaged (" + OneLine(damage.reason) + ") and " + error->file.string() +
                                          " could not be set aside: " + error->reason};
    }
    log::Linef("Preferences file {} is damaged ({}): {}; starting with fresh preferences", file.string(),
               OneLine(damage.reason), Describe(file, std::get<std::vector<files::MovedFile>>(moved)));
    return std::nullopt;
}

}  // namespace

std::string PreferencesError::Message() const {
    return "Cannot open the preferences file " + file.string() + ": " + reason;
}

std::variant<std::unique_ptr<SqlitePreferences>, PreferencesError> SqlitePreferences::Open(
    const std::filesystem::path& file, const SqlitePreferencesDesc& desc) {
    Attempt attempt = TryOpen(file, desc);
    if (auto* damage = std::get_if<Damage>(&attempt)) {
        if (auto error = SetAside(file, *damage, desc.clock)) return *error;
        attempt = TryOpen(file, desc);  // once: a fresh file that is damaged again is no file to fix
    }
    if (auto* damage = std::get_if<Damage>(&attempt)) return PreferencesError{file, OneLine(damage->reason)};
    if (auto* failure = std::get_if<Failure>(&attempt)) return PreferencesError{file, failure->reason};
    auto& opened = std::get<Opened>(attempt);
    opened.connection.SetBusyTimeout(desc.writeBusyTimeout);
    return std::unique_ptr<SqlitePreferences>(new SqlitePreferences(
        file, std::move(opened.connection), std::move(opened.upsert), std::move(opened.values), desc));
}

SqlitePreferences::SqlitePreferences(std::filesystem::path file, SqliteConnection connection,
                                     SqliteStatement upsert, MemoryPreferences values,
                                     const SqlitePreferencesDesc& desc)
    : file_(std::move(file)),
      connection_(std::move(connection)),
      upsert_(std::move(upsert)),
      values_(std::move(values)),
      monotonicClock_(desc.monotonicClock) {}

SqlitePreferences::~SqlitePreferences() {
    if (pending_.empty()) return;
    TryPending();
    if (!pending_.empty()) {
        log::Linef("Preferences {}: still locked by another process at close; {} value(s) kept in memory are lost",
                   file_.string(), pending_.size());
    }
}

std::int32_t SqlitePreferences::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return values_.GetInt(key, defaultValue);
}

std::string SqlitePreferences::GetString(std::string_view key, std::string_view defaultValue) const {
    return values_.GetString(key, defaultValue);
}

bool SqlitePreferences::HasKey(std::string_view key) const { return values_.HasKey(key); }

void SqlitePreferences::SetInt(std::string_view key, std::int32_t value) {
    values_.SetInt(key, value);
    Write(key, value);
}

void SqlitePreferences::SetString(std::string_view key, std::string_view value) {
    values_.SetString(key, value);
    Write(key, std::string(value));
}

// While values wait for the lock, a new one waits with them: written first, it could be
// overwritten by an older value of its key when the kept ones land.
void SqlitePreferences::Write(std::string_view key, Value value) {
    if (!pending_.empty()) {
        Keep(key, std::move(value));
        WritePending();
        return;
    }
    if (!Store(key, value)) {
        log::Linef("Preferences {}: the file is locked by another process; \"{}\" and what follows are kept in "
                   "memory and written when the lock is gone",
                   file_.string(), key);
        Keep(key, std::move(value));
        retryDelay_ = kFirstRetryDelay;
        nextRetry_ = monotonicClock_() + retryDelay_;
    }
}

bool SqlitePreferences::Store(std::string_view key, const Value& value) {
    upsert_.BindText(1, key);
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        upsert_.BindInt(2, *number);
    } else {
        upsert_.BindText(2, std::get<std::string>(value));
    }
    const auto step = upsert_.Step();
    upsert_.Reset();  // also ends a failed statement, so the next write starts clean
    if (const auto* error = std::get_if<SqliteError>(&step)) {
        if (error->IsBusy()) return false;
        log::Linef("Preferences {}: could not store \"{}\" ({}); it is kept until the game closes", file_.string(),
                   key, error->message);
        return true;  // not the lock's doing: trying again would not help
    }
    files::PersistToBrowserStorage();
    return true;
}

void SqlitePreferences::Keep(std::string_view key, Value value) {
    for (PendingWrite& kept : pending_) {
        if (kept.key == key) {
            kept.value = std::move(value);
            return;
        }
    }
    pending_.push_back({std::string(key), std::move(value)});
}

void SqlitePreferences::WritePending() {
    if (pending_.empty() || monotonicClock_() < nextRetry_) return;
    TryPending();
    if (pending_.empty()) return;
    retryDelay_ = std::min(retryDelay_ * 2, kMaxRetryDelay);
    nextRetry_ = monotonicClock_() + retryDelay_;
}

// In order; the first that meets the lock again stops the try, and it and the rest stay kept.
void SqlitePreferences::TryPending() {
    const std::size_t kept = pending_.size();
    std::size_t stored = 0;
    while (stored < pending_.size() && Store(pending_[stored].key, pending_[stored].value)) ++stored;
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(stored));
    if (pending_.empty()) {
        log::Linef("Preferences {}: the lock is gone; {} value(s) kept in memory are stored", file_.string(), kept);
    }
}

std::unique_ptr<Preferences> OpenPreferencesOrMemory(const std::filesystem::path& file,
                                                     const SqlitePreferencesDesc& desc) {
    auto opened = SqlitePreferences::Open(file, desc);
    if (auto* store = std::get_if<std::unique_ptr<SqlitePreferences>>(&opened)) return std::move(*store);
    log::Linef("{}; settings last until the game closes", std::get<PreferencesError>(opened).Message());
    return std::make_unique<MemoryPreferences>();
}

std::unique_ptr<MemoryPreferences> LoadPreferencesReadOnly(const std::filesystem::path& file) {
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) return std::make_unique<MemoryPreferences>();
    const auto startOnDefaults = [&file](const std::string& reason) {
        log::Linef("{}; the game starts on default settings", PreferencesError{file, reason}.Message());
        return std::make_unique<MemoryPreferences>();
    };
    auto opened = SqliteConnection::OpenReadOnly(file);
    if (auto* error = std::get_if<SqliteError>(&opened)) return startOnDefaults(error->message);
    auto loaded = LoadValues(std::get<SqliteConnection>(opened), file);
    if (auto* problem = std::get_if<Problem>(&loaded)) {
        return startOnDefaults(std::visit([](const auto& p) { return p.reason; }, *problem));
    }
    return std::make_unique<MemoryPreferences>(std::get<MemoryPreferences>(std::move(loaded)));
}

}  // namespace ember::prefs
