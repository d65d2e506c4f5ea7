/*
 * Checks that a damaged file is renamed aside, or copied, to a name made of its own name, a word
 * and a UTC stamp, and that a name already in use is stepped past with -2, -3 and so on instead of
 * being overwritten. The tests work on real files in a TempFolder, and calls that take a clock get
 * a frozen one, so expected names can be written out in full. Results are variants holding the new
 * path or the list of moves on success and a SetAsideError on failure; tests unpack them with
 * std::get_if and assert the pointer before using it.
 */
#include "platform/files/set_aside.h"

#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

#include "platform/files/temp_folder.h"

namespace ember::files {
namespace {

using ember::testing::ReadFile;
using ember::testing::TempFolder;
using ember::testing::WriteFile;
using namespace std::chrono;

// 2026-12-22 22:04:53 UTC, late enough in the day that a local stamp east of UTC shows the 23rd.
const system_clock::time_point kMoment = sys_days{2026y / 12 / 22} + 22h + 4min + 53s;
// Returns the same moment on each call, so repeated calls within a test collide on the stamp and
// have to fall back on the numbered suffix.
const WallClock kFrozenClock = [] { return kMoment; };

// Sets TZ for the lifetime of the guard, so a stamp taken in local time would differ from UTC.
class TimeZoneGuard {
public:
    // A POSIX zone string counts hours west of UTC, so a negative offset such as "EMB-9" lies
    // east.
    explicit TimeZoneGuard(const char* zone) {
        // The old value is copied into a string because setenv may invalidate the pointer getenv
        // returned. An unset TZ leaves previous_ empty.
        if (const char* old = std::getenv("TZ")) previous_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // TZ belongs to the whole process, so it must be put back for later tests. A variable that was
    // unset is removed again rather than set to an empty string, which would not mean the same
    // thing.
    ~TimeZoneGuard() {
        if (previous_) ::setenv("TZ", previous_->c_str(), 1); else ::unsetenv("TZ");
        ::tzset();
    }
private:
    std::optional<std::string> previous_;
};

TEST(SetAside, StampsInUtcWhateverTheLocalZone) {
    TimeZoneGuard zone("EMB-9");  // nine hours east: local time is already 07:04 the next day
    EXPECT_EQ(SetAsideStamp(kMoment), "20261222-220453");
    // One-digit fields are padded to two, and the 999 ms are cut off, not rounded up to second 06.
    EXPECT_EQ(SetAsideStamp(sys_days{2000y / 1 / 2} + 3h + 4min + 5s + 999ms), "20000102-030405");
}

TEST(SetAside, ASecondDamageInTheSameSecondKeepsTheFirstCopy) {
    TempFolder temp;
    const auto file = temp / "SaveData.dat";
    const std::string kWant[] = {"SaveData.dat.corrupt-20261222-220453", "SaveData.dat.corrupt-20261222-220453-2",
                                 "SaveData.dat.corrupt-20261222-220453-3"};
    // Each round writes the file anew under its old name, since the round before moved it away;
    // the same stamp then yields no suffix, -2 and -3.
    for (int damage = 0; damage < 3; ++damage) {
        WriteFile(file, "damage " + std::to_string(damage));
        const auto result = SetAsideDamagedFile(file, kFrozenClock);
        const auto* moved = std::get_if<std::filesystem::path>(&result);
        ASSERT_NE(moved, nullptr) << "damage " << damage;
        EXPECT_EQ(*moved, temp / kWant[damage]);
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    // The contents are read only after all three moves, so a later move that overwrote an earlier
    // copy would show here.
    for (int damage = 0; damage < 3; ++damage) {
        EXPECT_EQ(ReadFile(temp / kWant[damage]), "damage " + std::to_string(damage));
    }
}

// Calls the rename step directly with an occupied target, where a plain POSIX rename would
// silently replace the file.
TEST(SetAside, TheRenameNeverReplacesAFileThatTookTheName) {
    TempFolder temp;
    WriteFile(temp / "damaged", "damaged");
    WriteFile(temp / "taken", "an earlier copy");
    int error = 0;
    EXPECT_EQ(RenameWithoutReplacing(temp / "damaged", temp / "taken", error), RenameResult::Taken);
    EXPECT_EQ(ReadFile(temp / "taken"), "an earlier copy");
    EXPECT_EQ(ReadFile(temp / "damaged"), "damaged");
    // After Taken the source is still in place, so the same file can be tried again under another
    // name.
    EXPECT_EQ(RenameWithoutReplacing(temp / "damaged", temp / "free", error), RenameResult::Done);
    EXPECT_EQ(ReadFile(temp / "free"), "damaged");
}

TEST(SetAside, ACopyKeptBesideTheFileSurvivesItsReplacementAndNeverOverwrites) {
    TempFolder temp;
    const auto file = temp / "SaveData.dat";
    WriteFile(temp / "real.dat", "as loaded");
    // A relative link target is resolved from the link's own folder, so this leads to real.dat
    // inside temp.
    std::filesystem::create_symlink("real.dat", file);  // the copy holds what the link leads to
    const std::string kWant[] = {"SaveData.dat.unplaced-20261222-220453", "SaveData.dat.unplaced-20261222-220453-2"};
    for (const std::string& want : kWant) {
        const auto result = KeepCopyBeside(file, "unplaced", kFrozenClock);
        const auto* kept = std::get_if<std::filesystem::path>(&result);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(*kept, temp / want);
        // symlink_status looks at the entry itself; status would follow a link and hide that the
        // copy is one.
        EXPECT_FALSE(std::filesystem::is_symlink(std::filesystem::symlink_status(*kept)));
    }
    WriteFile(temp / "replacement", "saved later");
    // The name real.dat now leads to a different file, so a kept copy that was merely a link to
    // that name would read "saved later".
    std::filesystem::rename(temp / "replacement", temp / "real.dat");  // as a save replaces it
    for (const std::string& want : kWant) EXPECT_EQ(ReadFile(temp / want), "as loaded") << want;
    EXPECT_TRUE(std::holds_alternative<SetAsideError>(KeepCopyBeside(temp / "absent", "unplaced", kFrozenClock)));
}

TEST(SetAside, AMissingFileIsAnErrorNamingIt) {
    TempFolder temp;
    const auto result = SetAsideDamagedFile(temp / "absent", kFrozenClock);
    const auto* error = std::get_if<SetAsideError>(&result);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->file, temp / "absent");
}

TEST(SetAside, AGroupSharesOneStampAndSuffixAndSkipsMissingMembers) {
    TempFolder temp;
    const std::filesystem::path group[] = {temp / "prefs.sqlite3-wal", temp / "prefs.sqlite3-shm",
                                           temp / "prefs.sqlite3"};
    WriteFile(group[0], "wal");
    WriteFile(group[2], "db");
    // Only the database's first name is taken, yet the whole group moves to -2 together.
    WriteFile(temp / "prefs.sqlite3.corrupt-20261222-220453", "older copy");

    const auto result = SetAsideDamagedFiles(group, kFrozenClock);
    const auto* moved = std::get_if<std::vector<MovedFile>>(&result);
    ASSERT_NE(moved, nullptr);
    // The -shm file was never written, so it has no entry, and the results keep the order of the
    // input: entry 1 is group[2].
    ASSERT_EQ(moved->size(), 2u);
    EXPECT_EQ((*moved)[0].from, group[0]);
    EXPECT_EQ((*moved)[0].to, temp / "prefs.sqlite3-wal.corrupt-20261222-220453-2");
    EXPECT_EQ((*moved)[1].from, group[2]);
    EXPECT_EQ((*moved)[1].to, temp / "prefs.sqlite3.corrupt-20261222-220453-2");
    EXPECT_EQ(ReadFile((*moved)[0].to), "wal");
    EXPECT_EQ(ReadFile((*moved)[1].to), "db");
    EXPECT_EQ(ReadFile(temp / "prefs.sqlite3.corrupt-20261222-220453"), "older copy");
    EXPECT_FALSE(std::filesystem::exists(temp / "prefs.sqlite3-shm.corrupt-20261222-220453-2"));
}

// Unlike a single missing file, a group with no member present is a success with an empty list,
// not an error.
TEST(SetAside, AGroupWithNothingPresentMovesNothing) {
    TempFolder temp;
    const std::filesystem::path group[] = {temp / "a", temp / "b"};
    const auto result = SetAsideDamagedFiles(group, kFrozenClock);
    const auto* moved = std::get_if<std::vector<MovedFile>>(&result);
    ASSERT_NE(moved, nullptr);
    EXPECT_TRUE(moved->empty());
}

}  // namespace
}  // namespace ember::files
