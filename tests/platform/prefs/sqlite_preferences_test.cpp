/*
 * Drives the preferences store against real database files in temporary folders and checks what
 * survives kills, damage, locks and a full disk. Tests act through the store, then reopen the file
 * or look at it through a plain SQLite connection, because a store's own getters also answer from
 * memory. Work that must die abruptly, hit a process limit or hold a lock from outside runs in
 * forked children, which report through exit codes or pipes and end with _exit. Time is injected:
 * a frozen wall clock makes the names of set-aside files predictable, and a hand-moved monotonic
 * clock decides when retries are due.
 */
#include "platform/prefs/sqlite_preferences.h"

#include <csignal>
#include <cstdio>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/files/temp_folder.h"
#include "platform/host/platform_host.h"
#include "platform/log/log.h"
#include "platform/prefs/sqlite_connection.h"

namespace ember::prefs {
namespace {

using namespace std::chrono;
using ember::testing::ReadFile;
using ember::testing::TempFolder;
using ember::testing::WriteFile;

// The same instant as kStamp, which spells it as date and time down to the second; change the two
// together or every check for a set-aside file looks for the wrong name.
const system_clock::time_point kMoment = sys_days{2026y / 12 / 22} + 22h + 4min + 53s;
constexpr const char* kStamp = ".corrupt-20261222-220453";
// Only the clock differs from the defaults, so timeouts are those a plain open would use.
const SqlitePreferencesDesc kFrozenDesc{.clock = [] { return kMoment; }};

// ASSERT macros cannot be used in a function that returns a value, so a failed open is recorded
// without stopping and null comes back. Callers must check for null before they use the store.
std::unique_ptr<SqlitePreferences> OpenOrFail(const std::filesystem::path& file,
                                              const SqlitePreferencesDesc& desc = kFrozenDesc) {
    auto opened = SqlitePreferences::Open(file, desc);
    if (auto* error = std::get_if<PreferencesError>(&opened)) {
        ADD_FAILURE() << error->Message();
        return nullptr;
    }
    return std::move(std::get<std::unique_ptr<SqlitePreferences>>(opened));
}

// Appends to the file name itself, where operator/ would start a new path component:
// "prefs.sqlite3" with "-wal" gives "prefs.sqlite3-wal".
std::filesystem::path Suffixed(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path named = file;
    named += suffix;
    return named;
}

// Runs `body` in a forked child and returns its exit code (-1 when it died another way).
int RunInChild(const std::function<int()>& body) {
    // The child ends by _exit with the body's result, so it never returns into the test runner and
    // runs no exit handlers inherited from the parent. Destructors inside the body still run when
    // it returns; a body that wants to die with its store open calls _exit itself.
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Works on the file behind the store's back, to build tables and rows that the store would not
// write. A failed ASSERT leaves only this function; the calling test goes on, marked as failed.
void ExecuteOrFail(const std::filesystem::path& file, const std::string& sql) {
    auto opened = SqliteConnection::Open(file, milliseconds(0));
    ASSERT_TRUE(std::holds_alternative<SqliteConnection>(opened));
    const auto error = std::get<SqliteConnection>(opened).Execute(sql);
    ASSERT_FALSE(error.has_value()) << error->message;
}

// Gives "ok" for a sound database and otherwise a text that says what went wrong, so comparing
// with "ok" prints the reason on failure.
std::string IntegrityCheck(const std::filesystem::path& file) {
    auto opened = SqliteConnection::Open(file, milliseconds(0));
    if (!std::holds_alternative<SqliteConnection>(opened)) return "cannot open";
    auto result = std::get<SqliteConnection>(opened).QueryText("PRAGMA integrity_check");
    if (auto* error = std::get_if<SqliteError>(&result)) return error->message;
    return std::get<std::string>(result);
}

TEST(SqlitePreferences, AWriteIsInTheFileWhenTheCallReturns) {
    TempFolder temp;
    const auto file = temp / "prefs.sqlite3";
    // The child dies without closing anything, as a killed game would.
    const int code = RunInChild([&] {
        auto opened = SqlitePreferences::Open(file);
        // A code other than 0 tells the parent that the open failed, as assertions made in a child
        // would not reach the parent's test result.
        if (!std::holds_alternative<std::unique_ptr<SqlitePreferences>>(opened)) return 2;
        auto& store = *std::get<std::unique_ptr<SqlitePreferences>>(opened);
        store.SetInt("vibration", 1);
        store.SetString("1_2_3_0", "DragonLVL3");
        ::_exit(0);
    });
    ASSERT_EQ(code, 0);
    const auto store = OpenOrFail(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("vibration", 0), 1);
    EXPECT_EQ(store->GetString("1_2_3_0", ""), "DragonLVL3");
}

// A store with enough keys to span many pages, closed again.
void FillStore(const std::filesystem::path& file, int keys) {
    {
        // The inner scope destroys the store before the check below; while it is open the -wal
        // file may rightly exist.
        const auto store = OpenOrFail(file);
        ASSERT_NE(store, nullptr);
        for (int i = 0; i < keys; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'v'));
    }
    // A clean close folds the journal into the database, so the bytes below are all in `file`.
    ASSERT_FALSE(std::filesystem::exists(Suffixed(file, "-wal")));
}

void OverwriteBytes(const std::filesystem::path& file, std::size_t offset, std::size_t count) {
    // Rewrites the file at its old length with a run of bytes replaced. The pattern starts A5, A4,
    // A7 and repeats after 256 bytes because the cast keeps the low eight bits. The range must lie
    // inside the file.
    std::string bytes = ReadFile(file);
    ASSERT_GE(bytes.size(), offset + count);
    for (std::size_t i = 0; i < count; ++i) bytes[offset + i] = static_cast<char>(0xA5 ^ i);
    WriteFile(file, bytes);
}

// Page one starts at offset 0 and carries the database header, so damage at offset kPage begins
// with the second page and leaves the header readable.
constexpr std::size_t kPage = 4096;  // SQLite's default page size

// One way to spoil a store: `make` gets a path where nothing exists yet and must leave a file
// there; `name` labels the failures.
struct DamageCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

// The cases go from files SQLite cannot read, through broken pages, to healthy databases whose
// tables do not fit the store. The last group matters because SQLite itself finds no fault there;
// the store has to compare the layout.
std::vector<DamageCase> DamageCases() {
    return {
        {"text that is no database", [](const auto& file) { WriteFile(file, "sound=1\nvibration=0\n"); }},
        {"a database header over garbage",
         [](const auto& file) { WriteFile(file, std::string("SQLite format 3\0", 16) + std::string(5000, '\x7f')); }},
        {"a corrupt table page", [](const auto& file) { FillStore(file, 300); OverwriteBytes(file, kPage, kPage); }},
        {"a database cut short", [](const auto& file) {
             // Leaves 2 * 4096 + 100 = 8292 bytes, so the file ends inside its third page while
             // the header still describes the full length.
             FillStore(file, 300);
             std::filesystem::resize_file(file, 2 * kPage + 100);
         }},
        {"a preferences table with other columns",
         [](const auto& file) { ExecuteOrFail(file, "CREATE TABLE preferences(name TEXT PRIMARY KEY, data)"); }},
        {"a preferences table with an extra column",
         [](const auto& file) { ExecuteOrFail(file, "CREATE TABLE preferences(key TEXT PRIMARY KEY, value, extra)"); }},
        {"a preferences table keyed by its value",
         [](const auto& file) { ExecuteOrFail(file, "CREATE TABLE preferences(key TEXT, value PRIMARY KEY)"); }},
        {"another program's database",
         [](const auto& file) { ExecuteOrFail(file, "CREATE TABLE scores(player TEXT, points INTEGER)"); }},
    };
}

// Every damage is set aside with the journal files left beside it, all three under one name.
TEST(SqlitePreferences, ADamagedFileIsSetAsideWithItsJournalAndAFreshStoreIsUsed) {
    for (const DamageCase& damage : DamageCases()) {
        SCOPED_TRACE(damage.name);
        TempFolder temp;
        const auto file = temp / "prefs.sqlite3";
        // The damage comes first: FillStore asserts that no -wal file is left, and its open would
        // meet the fake journal if that were already in place.
        damage.make(file);
        WriteFile(Suffixed(file, "-wal"), "old journal");
        WriteFile(Suffixed(file, "-shm"), "old index");
        // Taken before the store opens the file, to prove later that the set-aside copy is byte
        // for byte what was found.
        const std::string damagedBytes = ReadFile(file);

        log::LogCapture capture;
        {
            const auto store = OpenOrFail(file);
            ASSERT_NE(store, nullptr);
            // "key1" is among the keys FillStore writes, so finding it would mean that old data
            // had leaked into the fresh store.
            EXPECT_FALSE(store->HasKey("key1"));
            store->SetInt("sound", 1);
        }
        EXPECT_EQ(ReadFile(Suffixed(file, kStamp)), damagedBytes);
        // The stamp follows the whole journal name, giving "prefs.sqlite3-wal.corrupt-...", not
        // "prefs.sqlite3.corrupt-...-wal".
        EXPECT_EQ(ReadFile(Suffixed(file, std::string("-wal") + kStamp)), "old journal");
        // SQLite rebuilds the -shm index from the journal on opening, so only its presence is kept.
        EXPECT_TRUE(std::filesystem::exists(Suffixed(file, std::string("-shm") + kStamp)));
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_TRUE(capture.Contains(file.string() + " is damaged"));
        EXPECT_TRUE(capture.Contains(Suffixed(file, kStamp).string()));
        EXPECT_EQ(capture.Lines()[0].find('\n'), std::string::npos) << "one line";

        // Emptied so that the check after the second open sees only what that open logs.
        capture.Clear();
        const auto reopened = OpenOrFail(file);
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(reopened->GetInt("sound", 0), 1);
        EXPECT_TRUE(capture.Lines().empty()) << "the fresh store is not set aside again";
    }
}

TEST(SqlitePreferences, TheJournalOfACrashedWriterGoesAsideWithItsDamagedDatabase) {
    TempFolder temp;
    const auto file = temp / "prefs.sqlite3";
    FillStore(file, 50);
    // A writer killed before it could fold its journal back into the file leaves a live -wal.
    ASSERT_EQ(RunInChild([&] {
                  auto opened = SqlitePreferences::Open(file);
                  if (!std::holds_alternative<std::unique_ptr<SqlitePreferences>>(opened)) return 2;
                  // This value was committed to the journal only, which makes it a marker: if it
                  // shows up later, the old journal was replayed into the new database.
                  std::get<std::unique_ptr<SqlitePreferences>>(opened)->SetString("from the journal", "stale");
                  ::_exit(0);
              }),
              0);
    ASSERT_TRUE(std::filesystem::exists(Suffixed(file, "-wal")));
    OverwriteBytes(file, 0, 100);  // the database header
    // Read before the open, since opening a database with a live journal can change or remove that
    // journal.
    const std::string journal = ReadFile(Suffixed(file, "-wal"));

    log::LogCapture capture;
    const auto store = OpenOrFail(file);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("from the journal"));
    EXPECT_FALSE(store->HasKey("key1"));
    EXPECT_EQ(ReadFile(Suffixed(file, std::string("-wal") + kStamp)), journal);
    // The empty suffix stands for the database itself; the -wal file was compared by content just
    // above.
    for (const char* member : {"", "-shm"}) {
        EXPECT_TRUE(std::filesystem::exists(Suffixed(file, member + std::string(kStamp)))) << member;
    }
}

TEST(SqlitePreferences, ASecondDamageInTheSameSecondKeepsTheFirstCopy) {
    TempFolder temp;
    const auto file = temp / "prefs.sqlite3";
    log::LogCapture capture;
    for (const char* garbage : {"first damage", "second damage"}) {
        WriteFile(file, garbage);
        // The returned store is a temporary that closes at the end of this statement, so the next
        // round overwrites a file nobody holds open. The frozen clock gives both rounds the same
        // stamp, which forces the name clash.
        ASSERT_NE(OpenOrFail(file), nullptr);
    }
    EXPECT_EQ(ReadFile(Suffixed(file, kStamp)), "first damage");
    EXPECT_EQ(ReadFile(Suffixed(file, std::string(kStamp) + "-2")), "second damage");
}

TEST(SqlitePreferences, RowsOfAnUnknownKindAreSkippedAndTheRestIsKept) {
    TempFolder temp;
    const auto file = temp / "prefs.sqlite3";
    { ASSERT_NE(OpenOrFail(file), nullptr); }
    // The store was opened and closed first so that its own table exists. Of the five rows,
    // 'ratio' is a real number, 'bytes' is a blob, and 'huge' is 2^32, one past the largest
    // unsigned 32-bit value; 'sound' and 'name' are of kinds the store reads.
    ExecuteOrFail(file,
                  "INSERT INTO preferences VALUES('sound', 1), ('ratio', 1.5), ('huge', 4294967296),"
                  " ('bytes', x'00ff'), ('name', 'DragonLVL1')");
    log::LogCapture capture;
    {
        const auto store = OpenOrFail(file);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("sound", 0), 1);
        EXPECT_EQ(store->GetString("name", ""), "DragonLVL1");
        for (const char* skipped : {"ratio", "huge", "bytes"}) {
            EXPECT_FALSE(store->HasKey(skipped)) << skipped;
            // The quotes are part of the match, so the key has to be named as a key and not just
            // appear inside another word.
            EXPECT_TRUE(capture.Contains(std::string("\"") + skipped + "\"")) << skipped;
        }
        // A skipped key must stay usable: this write has to replace the stray row, as the reopen
        // below confirms by reading 5.
        store->SetInt("huge", 5);
    }
    EXPECT_FALSE(std::filesystem::exists(Suffixed(file, kStamp))) << "a stray row is no damage";
    const auto reopened = OpenOrFail(file);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("huge", 0), 5);
}

TEST(SqlitePreferences, AFileThatCannotBeOpenedIsLeftAloneAndReported) {
    TempFolder temp;
    std::filesystem::create_directory(temp / "folder.sqlite3");
    // Two ways to fail without any damage: the parent folder does not exist, or a folder stands
    // where the file should be.
    const std::filesystem::path kFiles[] = {temp / "missing/prefs.sqlite3", temp / "folder.sqlite3"};
    for (const auto& file : kFiles) {
        log::LogCapture capture;
        auto opened = SqlitePreferences::Open(file, kFrozenDesc);
        const auto* error = std::get_if<PreferencesError>(&opened);
        ASSERT_NE(error, nullptr) << file;
        EXPECT_EQ(error->file, file);
        EXPECT_NE(error->Message().find(file.string()), std::string::npos) << error->Message();
        // Failing to open proves nothing about the content, so nothing may be renamed.
        EXPECT_FALSE(std::filesystem::exists(Suffixed(file, kStamp))) << file;

        // The game still runs, on settings that last until it closes.
        const auto fallback = OpenPreferencesOrMemory(file, kFrozenDesc);
        fallback->SetInt("sound", 1);
        EXPECT_EQ(fallback->GetInt("sound", 0), 1);
        EXPECT_TRUE(capture.Contains(file.string()));
    }
}

TEST(SqlitePreferences, AFailedWriteKeepsTheValueInMemoryAndLogsOneLine) {
    TempFolder temp;
    const auto file = temp / "prefs.sqlite3";
    const std::string big(64 * 1024, 'x');
    // In a child, because the file size limit stands for "disk full" and must not leak into other tests.
    const int code = RunInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails instead of killing us
        log::LogCapture capture;
        auto opened = SqlitePreferences::Open(file);
        if (!std::holds_alternative<std::unique_ptr<SqlitePreferences>>(opened)) return 2;
        auto& store = *std::get<std::unique_ptr<SqlitePreferences>>(opened);
        // Stored while there is still room, as the control value that must survive the failed
        // write. Each return code below names the check that failed.
        store.SetInt("before", 1);
        if (!capture.Lines().empty()) return 3;

        // Kept so that the limit can be put back after one write. Only the soft limit is lowered,
        // since an unprivileged process could not raise a lowered hard limit again.
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // With one byte allowed, any write that reaches past the first byte of a file fails,
        // whichever database file SQLite touches.
        const rlimit full{.rlim_cur = 1, .rlim_max = limit.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &full);
        store.SetString("big", big);
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The getter must still return the full text although the file never took it.
        if (store.GetString("big", "") != big) return 4;
        if (capture.Lines().size() != 1 || !capture.Contains("\"big\"") || !capture.Contains(file.string())) return 5;

        store.SetInt("after", 3);  // the disk has room again
        // The count is still one, so the write that succeeded logged nothing and the earlier
        // failure was not reported again.
        return capture.Lines().size() == 1 ? 0 : 6;
    });
    ASSERT_EQ(code, 0);
    const auto store = OpenOrFail(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("before", 0), 1);
    // The child's store was closed normally when the body returned, yet "big" is absent: a value
    // refused by a full disk lives only in memory, unlike one held back by a lock, which is
    // written at the close.
    EXPECT_FALSE(store->HasKey("big"));
    EXPECT_EQ(store->GetInt("after", 0), 3);
    EXPECT_EQ(IntegrityCheck(file), "ok");
}

// Searches for the marker without a date, so it finds copies under any stamp, including set-aside
// journals.
std::vector<std::string> CorruptCopies(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos) names.push_back(name);
    }
    return names;
}

// Another connection holding an exclusive transaction: the file is busy, not damaged.
TEST(SqlitePreferences, ALockedFileIsNeverSetAsideAndTheGameRunsOnMemory) {
    TempFolder temp;
    const auto file = temp / "prefs.sqlite3";
    {
        const auto store = OpenOrFail(file);
        ASSERT_NE(store, nullptr);
        store->SetInt("sound", 1);
    }
    auto holder = SqliteConnection::Open(file, milliseconds(0));
    ASSERT_TRUE(std::holds_alternative<SqliteConnection>(holder));
    // In the rollback journal an exclusive transaction keeps readers out too, so the open meets it.
    auto& connection = std::get<SqliteConnection>(holder);
    // Leaving the write-ahead log needs the database to itself, which is why the store above is
    // closed by its scope first.
    ASSERT_FALSE(connection.Execute("PRAGMA journal_mode=DELETE").has_value());
    ASSERT_FALSE(connection.Execute("BEGIN EXCLUSIVE").has_value());
    ASSERT_FALSE(connection.Execute("INSERT OR REPLACE INTO preferences VALUES ('x', 1)").has_value());

    // No waiting at all: the holder is on this same thread, so the lock could not be released
    // while an open waits for it.
    const SqlitePreferencesDesc impatient{.busyTimeout = milliseconds(0), .clock = kFrozenDesc.clock};
    {
        log::LogCapture capture;
        EXPECT_TRUE(std::holds_alternative<PreferencesError>(SqlitePreferences::Open(file, impatient)));
        const auto fallback = OpenPreferencesOrMemory(file, impatient);
        fallback->SetInt("music", 0);
        EXPECT_EQ(fallback->GetInt("music", 1), 0) << "kept in memory";
        EXPECT_TRUE(capture.Contains(file.string()));
    }
    // Both opens met the lock, and a busy answer must not be taken for damage.
    EXPECT_TRUE(CorruptCopies(temp.Path()).empty());

    ASSERT_FALSE(connection.Execute("ROLLBACK").has_value());
    const auto store = OpenOrFail(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("sound", 0), 1) << "the file keeps what it held";
    EXPECT_TRUE(CorruptCopies(temp.Path()).empty());
}

TEST(SqlitePreferences, AWriteWhileTheFileIsLockedIsWrittenWhenTheLockIsGone) {
    TempFolder temp;
    const auto file = temp / "prefs.sqlite3";
    // Patient enough for any machine: the lock is let go as soon as the write is waiting.
    const auto store = OpenOrFail(file, {.busyTimeout = minutes(5), .writeBusyTimeout = minutes(5), .clock = kFrozenDesc.clock});
    ASSERT_NE(store, nullptr);
    // Makes the write below start only after the other thread has tried for the lock. The thread
    // fulfils it on the failure paths too, or the test would wait for ever.
    std::promise<void> locked;
    std::thread holder([&] {
        auto opened = SqliteConnection::Open(file, milliseconds(0));
        if (!std::holds_alternative<SqliteConnection>(opened)) return locked.set_value();
        auto& connection = std::get<SqliteConnection>(opened);
        const bool isLocked = !connection.Execute("BEGIN EXCLUSIVE").has_value();
        locked.set_value();
        if (!isLocked) return;
        std::this_thread::sleep_for(milliseconds(200));  // the write below meets the lock
        (void)connection.Execute("COMMIT");
    });
    locked.get_future().wait();
    log::LogCapture capture;
    // Blocks until the holder commits after about 200 ms, far inside the five minutes allowed.
    store->SetInt("music", 0);
    holder.join();
    EXPECT_EQ(store->GetInt("music", 1), 0);
    // A write that had to wait but succeeded is no event worth a line.
    EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front();

    const auto reopened = OpenOrFail(file);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("music", 1), 0);
    EXPECT_TRUE(CorruptCopies(temp.Path()).empty());
}

// Another process holds the write lock (an exclusive transaction) until the parent lets go.
class LockHolder {
public:
    // Returns only after the child has answered, so IsLocked is final from then on. If a pipe
    // cannot be made, the object stays unlocked and LetGo has nothing to do.
    explicit LockHolder(const std::filesystem::path& file) {
        // `ready` brings the child's answer to the parent. `release` carries no data: closing its
        // write end is the signal to let go.
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            // Opened after the fork, because an SQLite connection must not be carried into another
            // process.
            auto opened = SqliteConnection::Open(file, milliseconds(0));
            const bool isLocked = std::holds_alternative<SqliteConnection>(opened) &&
                                  !std::get<SqliteConnection>(opened).Execute("BEGIN EXCLUSIVE").has_value();
            const char answer = isLocked ? 'y' : 'n';
            (void)::write(ready[1], &answer, 1);
            // Blocks until the parent closes its end. The child closed its own copy of that end
            // above; with it open, this read would never see the end of the pipe.
            char ignored;
            (void)::read(release[0], &ignored, 1);
            ::_exit(0);  // the lock goes with the process
        }
        ::close(ready[1]);  // so a child that dies before answering ends the read below
        ::close(release[0]);
        release_ = release[1];
        char answer = 'n';
        // A child that died first gives a read of 0 bytes, which counts as not locked.
        isLocked_ = ::read(ready[0], &answer, 1) == 1 && answer == 'y';
        ::close(ready[0]);
    }
    ~LockHolder() { LetGo(); }
    // Waits for the child to end, so the lock is surely gone on return. Resetting the process id
    // makes a second call, such as the destructor's, do nothing.
    void LetGo() {
        if (pid_ <= 0) return;
        ::close(release_);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    [[nodiscard]] bool IsLocked() const { return isLocked_; }

private:
    pid_t pid_ = -1;
    // Write end of the release pipe, owned by the parent until LetGo closes it.
    int release_ = -1;
    bool isLocked_ = false;
};

// Reads through its own connection, so it sees what is committed in the file and not what a store
// keeps in memory. A file that cannot be opened, a failed query and an empty result all give -1,
// so tests store other values.
std::int32_t StoredInt(const std::filesystem::path& file, const std::string& key) {
    auto opened = SqliteConnection::Open(file, milliseconds(0));
    if (!std::holds_alternative<SqliteConnection>(opened)) return -1;
    auto value = std::get<SqliteConnection>(opened).QueryText("SELECT value FROM preferences WHERE key = '" + key + "'");
    const auto* text = std::get_if<std::string>(&value);
    return text != nullptr && !text->empty() ? std::stoi(*text) : -1;
}

// Writes that give up on a lock at once, and retries spaced by `now`, which the test moves.
SqlitePreferencesDesc BriefWritesOnAClock(steady_clock::time_point& now) {
    SqlitePreferencesDesc desc = kFrozenDesc;
    desc.writeBusyTimeout = milliseconds(10);
    // Holds a reference, so the caller's `now` must outlive the store; the tests declare it first
    // for that reason.
    desc.monotonicClock = [&now] { return now; };
    return desc;
}

// A write that meets another process's lock returns after its short wait; the value lives in
// memory, later writes join it, and they reach the file once the lock is gone: at the next due
// retry, or when the store closes.
TEST(SqlitePreferences, WritesThatMeetALockAreKeptAndStoredWhenTheLockIsGone) {
    enum class LandsBy { ADueRetry, TheClose };
    for (const LandsBy landsBy : {LandsBy::ADueRetry, LandsBy::TheClose}) {
        SCOPED_TRACE(landsBy == LandsBy::ADueRetry ? "a due retry" : "the close");
        TempFolder temp;
        const auto file = temp / "prefs.sqlite3";
        steady_clock::time_point now{};
        auto store = OpenOrFail(file, BriefWritesOnAClock(now));
        ASSERT_NE(store, nullptr);
        // Reaches the file before the lock, so the 0 written later has an old value to replace.
        store->SetInt("sound", 1);

        // The child inherits the open store through the fork but never uses it and leaves by
        // _exit, so the copy is not closed there.
        LockHolder holder(file);
        ASSERT_TRUE(holder.IsLocked());
        log::LogCapture capture;
        store->SetInt("music", 0);
        store->SetInt("sound", 0);
        store->SetInt("vibration", 0);
        EXPECT_EQ(store->GetInt("music", 1), 0);
        EXPECT_EQ(store->GetInt("sound", 1), 0);
        // Three distinct keys wait. "music" met the lock first and is the one named in the log;
        // the other two join it without a line.
        EXPECT_EQ(store->PendingCount(), 3u);
        ASSERT_EQ(capture.Lines().size(), 1u) << "one line for the whole locked spell";
        EXPECT_TRUE(capture.Contains("locked by another process; \"music\""));

        // With D for kFirstRetryDelay, the first retry is due at D and fails, which puts the next
        // at D + 2D = 3D. The call at 2D therefore does nothing even though the lock is gone, and
        // the one at 3D stores all three values.
        now += kFirstRetryDelay;
        store->WritePending();  // still locked: the next try waits twice as long
        EXPECT_EQ(store->PendingCount(), 3u);
        holder.LetGo();
        now += kFirstRetryDelay;
        store->WritePending();
        EXPECT_EQ(store->PendingCount(), 3u) << "not due yet";
        if (landsBy == LandsBy::ADueRetry) {
            now += kFirstRetryDelay;
            store->WritePending();
            EXPECT_EQ(store->PendingCount(), 0u);
        } else {
            // The clock still stands at 2D here, so the close writes without waiting for the due
            // time.
            store.reset();
        }
        EXPECT_EQ(StoredInt(file, "music"), 0);
        EXPECT_EQ(StoredInt(file, "sound"), 0) << "the later value of a kept key";
        EXPECT_EQ(StoredInt(file, "vibration"), 0);
        EXPECT_TRUE(capture.Contains("the lock is gone; 3 value(s) kept in memory are stored"));
        EXPECT_TRUE(CorruptCopies(temp.Path()).empty());
    }
}

// The game's platform asks the store every frame, so a kept value lands while play goes on.
TEST(SqlitePreferences, ThePlatformWritesKeptValuesWhileTheGameRuns) {
    TempFolder temp;
    const auto file = temp / "prefs.sqlite3";
    steady_clock::time_point now{};
    auto store = OpenOrFail(file, BriefWritesOnAClock(now));
    ASSERT_NE(store, nullptr);
    // The platform takes over the store, so from here it is reached only through Prefs().
    PlatformHost platform(PlatformDesc{.runtime = {}, .preferences = std::move(store)});
    {
        LockHolder holder(file);
        ASSERT_TRUE(holder.IsLocked());
        platform.Prefs().SetInt("first_tutorial", 1);
        // The clock does not move during these frames, so they may not retry, however many run.
        platform.Frames(3);
    }
    EXPECT_EQ(StoredInt(file, "first_tutorial"), -1) << "no retry is due yet";
    now += kFirstRetryDelay;
    platform.Frames(1);
    EXPECT_EQ(StoredInt(file, "first_tutorial"), 1);
}

TEST(SqlitePreferences, TwoProcessesWritingAtOnceLoseNothing) {
    TempFolder temp;
    const auto file = temp / "prefs.sqlite3";
    constexpr int kWriters = 2;
    constexpr int kKeysEach = 100;
    // A starting gate: the children block on reading it until no write end is open in any process,
    // so each closes its own copy and the parent closes last.
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    pid_t writers[kWriters];
    for (int writer = 0; writer < kWriters; ++writer) {
        writers[writer] = ::fork();
        // The parent goes on to fork the next writer; the rest of the loop body is child code and
        // ends in _exit.
        if (writers[writer] != 0) continue;
        ::close(gate[1]);
        char ignored;
        (void)::read(gate[0], &ignored, 1);  // returns when the parent closes the gate: all start together
        log::LogCapture capture;
        // Each waits for the other's turn as long as an open would: this is about taking turns,
        // not about what a lock held past the write's wait leaves in memory.
        auto opened = SqlitePreferences::Open(file, {.writeBusyTimeout = kDefaultBusyTimeout});
        if (auto* error = std::get_if<PreferencesError>(&opened)) {
            std::fprintf(stderr, "writer %d: %s\n", writer, error->Message().c_str());
            ::_exit(2);
        }
        auto& store = *std::get<std::unique_ptr<SqlitePreferences>>(opened);
        for (int i = 0; i < kKeysEach; ++i) {
            // The value tells writer and step apart: writer 1 at step 7 stores 1007, and with 100
            // steps the two ranges never meet.
            store.SetInt(fmt::format("w{}_int_{}", writer, i), writer * 1000 + i);
            store.SetString(fmt::format("w{}_text_{}", writer, i), fmt::format("written by {}", writer));
            store.SetInt("shared", i);
        }
        ::_exit(capture.Lines().empty() ? 0 : 3);  // a line here is a write that failed
    }
    ::close(gate[0]);
    ::close(gate[1]);
    for (pid_t pid : writers) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer status " << status;
    }

    const auto store = OpenOrFail(file);
    ASSERT_NE(store, nullptr);
    for (int writer = 0; writer < kWriters; ++writer) {
        for (int i = 0; i < kKeysEach; ++i) {
            // ASSERT stops at the first lost value, where EXPECT could print hundreds of failures.
            ASSERT_EQ(store->GetInt(fmt::format("w{}_int_{}", writer, i), -1), writer * 1000 + i);
            ASSERT_EQ(store->GetString(fmt::format("w{}_text_{}", writer, i), ""), fmt::format("written by {}", writer));
        }
    }
    // Both writers end on 99, so the last commit leaves 99 whichever process makes it.
    EXPECT_EQ(store->GetInt("shared", -1), kKeysEach - 1);
    EXPECT_EQ(IntegrityCheck(file), "ok");
}

}  // namespace
}  // namespace ember::prefs
