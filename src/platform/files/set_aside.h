#pragma once
// Setting a damaged file aside: it is renamed, never deleted, so the player's data can still be
// looked at (or rescued by hand) while the game starts over with a fresh file.
//
// NAME becomes NAME.corrupt-YYYYMMDD-HHMMSS, stamped in UTC (so the name does not depend on the
// time zone or jump at a daylight-saving change). When that name is taken, -2, -3, ... is appended,
// so a second damage within the same second never overwrites the first copy.
#include <chrono>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ember::files {

using WallClock = std::function<std::chrono::system_clock::time_point()>;

inline std::chrono::system_clock::time_point SystemNow() { return std::chrono::system_clock::now(); }

/// Why a file could not be set aside: the file and the reason in words.
struct SetAsideError {
    std::filesystem::path file;
    std::string reason;
};

struct MovedFile {
    std::filesystem::path from;
    std::filesystem::path to;
};

/// "YYYYMMDD-HHMMSS" of `time` in UTC.
std::string SetAsideStamp(std::chrono::system_clock::time_point time);

/// Renames `file` aside and returns its new path. Fails when the file does not exist or cannot be
/// renamed; nothing is ever overwritten.
std::variant<std::filesystem::path, SetAsideError> SetAsideDamagedFile(
    const std::filesystem::path& file, const WallClock& clock = SystemNow);

/// Keeps a copy of `file` beside it, named NAME.WORD-YYYYMMDD-HHMMSS (then -2, -3, ...) with
/// the stamp of SetAsideDamagedFile, and leaves `file` where it is. A symbolic link is followed:
/// the copy holds what the link leads to. The copy shares the file's storage where the file
/// system allows (a hard link: replacing `file` by rename later leaves the copy as it was) and
/// is a plain copy elsewhere. Nothing is ever overwritten. Returns the copy's path.
std::variant<std::filesystem::path, SetAsideError> KeepCopyBeside(const std::filesystem::path& file,
                                                                  std::string_view word,
                                                                  const WallClock& clock = SystemNow);

/// Renames `from` to `to` unless something already exists at `to` (then Taken, and nothing
/// changes); Failed sets `error` to the errno. Set-aside renames go through it, so a copy that
/// another process made a moment ago under the same name is never replaced.
enum class RenameResult { Done, Taken, Failed };
RenameResult RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to, int& error);

/// Renames the files of one group aside under one stamp and one suffix (a database with its -wal
/// and -shm files), so the copies still belong together. Members that do not exist are skipped;
/// none existing is a success with nothing moved. Files are moved in the order given, and the
/// first failure stops the rest: put the file that must not be left behind alone last.
std::variant<std::vector<MovedFile>, SetAsideError> SetAsideDamagedFiles(
    std::span<const std::filesystem::path> group, const WallClock& clock = SystemNow);

}  // namespace ember::files
