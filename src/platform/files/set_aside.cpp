#include "platform/files/set_aside.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

#include "platform/files/browser_storage.h"

namespace ember::files {
namespace {

// Far more copies than any player will make; only stops a loop over a folder we cannot read.
constexpr int kMaxCopiesPerSecond = 1000;

constexpr std::string_view kDamagedWord = "corrupt";

std::filesystem::path CopyName(const std::filesystem::path& file, std::string_view word, const std::string& stamp,
                               int copy) {
    std::filesystem::path name = file;
    name += fmt::format(".{}-{}", word, stamp);
    if (copy > 1) name += fmt::format("-{}", copy);
    return name;
}

std::filesystem::path CopyName(const std::filesystem::path& file, const std::string& stamp, int copy) {
    return CopyName(file, kDamagedWord, stamp, copy);
}

// A hard link to what `file` leads to, or where the file system has none, a plain copy; both
// refuse a name that is taken. Returns 0, EEXIST for a taken name, or the errno of the failure.
int CopyWithoutReplacing(const std::filesystem::path& file, const std::filesystem::path& copy) {
    if (::linkat(AT_FDCWD, file.c_str(), AT_FDCWD, copy.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    const int linkError = errno;
    if (linkError == EEXIST) return EEXIST;
    if (linkError != EPERM && linkError != EXDEV && linkError != EMLINK && linkError != EOPNOTSUPP) return linkError;
    std::error_code error;
    if (std::filesystem::copy_file(file, copy, std::filesystem::copy_options::none, error)) return 0;
    return error == std::errc::file_exists ? EEXIST : error.value();
}

// 0 when the file is missing, 1 when present, -1 (with the reason) when we cannot tell.
int Presence(const std::filesystem::path& file, std::string& reason) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(file, error);
    if (error && error != std::errc::no_such_file_or_directory) {
        reason = error.message();
        return -1;
    }
    return std::filesystem::exists(status) ? 1 : 0;
}

struct Present {
    std::vector<std::filesystem::path> files;
    std::optional<SetAsideError> error;
};

Present PresentMembers(std::span<const std::filesystem::path> group) {
    Present present;
    for (const auto& file : group) {
        std::string reason;
        const int presence = Presence(file, reason);
        if (presence < 0) {
            present.error = SetAsideError{file, reason};
            return present;
        }
        if (presence == 1) present.files.push_back(file);
    }
    return present;
}

// The first copy number whose names are free for every member, so the group shares one suffix.
std::variant<int, SetAsideError> FreeCopyNumber(const std::vector<std::filesystem::path>& files,
                                                const std::string& stamp) {
    for (int copy = 1; copy <= kMaxCopiesPerSecond; ++copy) {
        bool isFree = true;
        for (const auto& file : files) {
            std::string reason;
            const int presence = Presence(CopyName(file, stamp, copy), reason);
            if (presence < 0) return SetAsideError{file, reason};
            if (presence == 1) isFree = false;
        }
        if (isFree) return copy;
    }
    return SetAsideError{files.front(), "too many set-aside copies stamped " + stamp};
}

}  // namespace

// rename() would silently replace an earlier copy that another process set aside a moment ago, so
// ask the kernel not to. Some file systems do not support that flag; there the check-then-rename
// fallback leaves a race only between two processes damaging the same file in the same second.
RenameResult RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                                    int& errorNumber) {
#ifdef __EMSCRIPTEN__
    errorNumber = ENOSYS;  // the browser's file system has no such flag; the page is its one writer
#else
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return RenameResult::Done;
    }
    errorNumber = errno;
    if (errorNumber == EEXIST) return RenameResult::Taken;
    if (errorNumber != EINVAL && errorNumber != ENOSYS) return RenameResult::Failed;
#endif

    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(to, error))) return RenameResult::Taken;
    if (std::rename(from.c_str(), to.c_str()) == 0) return RenameResult::Done;
    errorNumber = errno;
    return RenameResult::Failed;
}

std::variant<std::filesystem::path, SetAsideError> KeepCopyBeside(const std::filesystem::path& file,
                                                                  std::string_view word, const WallClock& clock) {
    const std::string stamp = SetAsideStamp(clock());
    for (int copy = 1; copy <= kMaxCopiesPerSecond; ++copy) {
        const std::filesystem::path name = CopyName(file, word, stamp, copy);
        const int error = CopyWithoutReplacing(file, name);
        if (error == 0) return name;
        if (error != EEXIST) return SetAsideError{file, std::strerror(error)};
    }
    return SetAsideError{file, fmt::format("too many copies stamped {}", stamp)};
}

std::string SetAsideStamp(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", utc.tm_year + 1900, utc.tm_mon + 1,
                       utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
}

std::variant<std::filesystem::path, SetAsideError> SetAsideDamagedFile(
    const std::filesystem::path& file, const WallClock& clock) {
    auto moved = SetAsideDamagedFiles(std::span(&file, 1), clock);
    if (auto* error = std::get_if<SetAsideError>(&moved)) return *error;
    const auto& files = std::get<std::vector<MovedFile>>(moved);
    if (files.empty()) return SetAsideError{file, "does not exist"};
    return files.front().to;
}

std::variant<std::vector<MovedFile>, SetAsideError> SetAsideDamagedFiles(
    std::span<const std::filesystem::path> group, const WallClock& clock) {
    Present present = PresentMembers(group);
    if (present.error) return *present.error;
    if (present.files.empty()) return std::vector<MovedFile>{};

    const std::string stamp = SetAsideStamp(clock());
    const auto copy = FreeCopyNumber(present.files, stamp);
    if (auto* error = std::get_if<SetAsideError>(&copy)) return *error;

    std::vector<MovedFile> moved;
    for (const auto& file : present.files) {
        const std::filesystem::path target = CopyName(file, stamp, std::get<int>(copy));
        int errorNumber = 0;
        switch (RenameWithoutReplacing(file, target, errorNumber)) {
            case RenameResult::Done: moved.push_back({file, target}); break;
            case RenameResult::Taken:
                return SetAsideError{file, fmt::format("{} appeared while setting it aside", target.string())};
            case RenameResult::Failed:
                return SetAsideError{file, std::strerror(errorNumber)};
        }
    }
    PersistToBrowserStorage();  // the damaged copy stays aside after a reload too
    return moved;
}

}  // namespace ember::files
