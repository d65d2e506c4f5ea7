#pragma once
// The game's preferences on an SQLite file (prefs.sqlite3 in the data folder, journal in WAL mode).
//
// Contract:
// - Reads come from memory: every value is loaded at open. Values another process writes later
//   are seen at the next open.
// - A write is durable when the call returns (its own transaction, synchronous=FULL).
// - A write that fails (disk full, file gone read-only) keeps the value in memory for this run,
//   logs one line and returns; it never throws or crashes.
// - A write that finds the file locked by another process waits at most writeBusyTimeout, then
//   keeps the value in memory and returns (one log line per locked spell). WritePending tries
//   the kept values again, spaced from kFirstRetryDelay doubling up to kMaxRetryDelay, and once
//   more when the store closes; later writes join the kept ones, so none overtakes an older one.
// - Two game processes on one data folder take turns at the write lock and never corrupt the file.
//   Each process opens its own store (never carry one across fork()).
// - A damaged file (not a database, a corrupt page, a table of the wrong shape, or other tables
//   and none of ours) is set aside with its -wal and -shm files under one stamp, so the old
//   journal is never replayed into the fresh store; a log line names the file and its new name.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/files/set_aside.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/prefs/preferences.h"
#include "platform/prefs/sqlite_connection.h"
#include "platform/prefs/sqlite_statement.h"

namespace ember::prefs {

// Another game process holds the write lock for one small transaction at a time; two seconds
// rides out a slow flush on a phone's storage without leaving the frame stuck for good.
// That wait is for the open, before the game runs.
inline constexpr std::chrono::milliseconds kDefaultBusyTimeout{2000};
// A write comes from a frame: six frames' worth rides out another process's flush on slow
// storage, and a longer lock costs the frame no more.
inline constexpr std::chrono::milliseconds kDefaultWriteBusyTimeout{100};
// Between two tries of the kept values while the lock stays: each try may cost a write's wait.
inline constexpr std::chrono::milliseconds kFirstRetryDelay{250};
inline constexpr std::chrono::milliseconds kMaxRetryDelay{8000};

using MonotonicClock = std::function<std::chrono::steady_clock::time_point()>;

struct SqlitePreferencesDesc {
    std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout;            // at open
    std::chrono::milliseconds writeBusyTimeout = kDefaultWriteBusyTimeout;  // each write afterwards
    files::WallClock clock = files::SystemNow;  // stamps a damaged file that is set aside
    MonotonicClock monotonicClock = std::chrono::steady_clock::now;  // spaces the retries of kept values
};

/// Why the store could not be opened: the file and the reason in words.
struct PreferencesError {
    std::filesystem::path file;
    std::string reason;

    [[nodiscard]] std::string Message() const;
};

class SqlitePreferences final : public Preferences {
public:
    /// Opens `file` (created when missing; its folder must exist). A damaged file is set aside and
    /// a fresh one used. Fails, leaving the file as it is, when it cannot be opened for another
    /// reason (locked past the timeout, no space, no permission) or cannot be set aside.
    static std::variant<std::unique_ptr<SqlitePreferences>, PreferencesError> Open(
        const std::filesystem::path& file, const SqlitePreferencesDesc& desc = {});

    [[nodiscard]] std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    [[nodiscard]] bool HasKey(std::string_view key) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
    [[nodiscard]] std::vector<Entry> Entries() const override { return values_.Entries(); }
    void WritePending() override;
    /// Tries the kept values one last time.
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    [[nodiscard]] const std::filesystem::path& File() const { return file_; }
    /// How many keys wait in memory for the lock to go.
    [[nodiscard]] std::size_t PendingCount() const { return pending_.size(); }

private:
    using Value = std::variant<std::int32_t, std::string>;
    struct PendingWrite {
        std::string key;
        Value value;
    };

    SqlitePreferences(std::filesystem::path file, SqliteConnection connection, SqliteStatement upsert,
                      MemoryPreferences values, const SqlitePreferencesDesc& desc);
    void Write(std::string_view key, Value value);
    /// Stores one value; false when the file was locked (the caller keeps it).
    bool Store(std::string_view key, const Value& value);
    void Keep(std::string_view key, Value value);
    void TryPending();

    std::filesystem::path file_;
    SqliteConnection connection_;  // declared before the statement, so it is closed after it
    SqliteStatement upsert_;
    MemoryPreferences values_;
    MonotonicClock monotonicClock_;
    std::vector<PendingWrite> pending_;  // in the order they were first kept
    std::chrono::milliseconds retryDelay_ = kFirstRetryDelay;
    std::chrono::steady_clock::time_point nextRetry_{};
};

/// The store the game runs on: SqlitePreferences on `file`, or, when that cannot be opened, a
/// MemoryPreferences after one log line saying why (settings then last until the game closes).
std::unique_ptr<Preferences> OpenPreferencesOrMemory(const std::filesystem::path& file,
                                                     const SqlitePreferencesDesc& desc = {});

/// The values stored in `file`, read without writing anything (a data folder that cannot be
/// written), in a MemoryPreferences that takes this run's changes. A missing file gives none; one
/// that cannot be read gives none after one log line, and stays as it is.
std::unique_ptr<MemoryPreferences> LoadPreferencesReadOnly(const std::filesystem::path& file);

}  // namespace ember::prefs
