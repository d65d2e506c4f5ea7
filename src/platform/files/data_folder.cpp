#include "platform/files/data_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include <fmt/format.h>

namespace ember::files {
namespace {

// getenv returns null for an unset variable, and a std::string must not be built from null; unset
// and empty thus look the same to the callers.
std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::variant<std::filesystem::path, FolderError> DefaultPath(const FolderEnvironment& environment) {
    const std::filesystem::path xdgDataHome(environment.xdgDataHome);
    // An empty path is not absolute, so an unset variable falls through to HOME just as a relative
    // one does.
    if (xdgDataHome.is_absolute()) return xdgDataHome / kDataFolderName;

    const std::filesystem::path home(environment.home);
    if (!home.is_absolute()) {
        // A relative HOME would put the player's progress wherever the game happened to start.
        return FolderError{std::filesystem::path("$HOME/.local/share") / kDataFolderName,
                           "HOME is unset or not an absolute path; pass --data-dir DIR"};
    }
    return home / ".local" / "share" / kDataFolderName;
}

std::variant<std::filesystem::path, FolderError> AbsoluteOverride(const std::filesystem::path& root) {
    std::error_code error;
    // Fixes the folder now, so a later change of working folder cannot move it: "saves" started
    // from /tmp becomes /tmp/saves. The overload with an error code reports failure without
    // throwing.
    std::filesystem::path absolute = std::filesystem::absolute(root, error);
    if (error) return FolderError{root, error.message()};
    return absolute;
}

// access() asks the kernel with this process's rights, so it also knows a read-only mount, where
// even root cannot write, and a folder that root may write whatever its permission bits say.
std::string WriteProblemOf(const std::filesystem::path& root) {
    if (access(root.c_str(), W_OK) == 0) return {};
    return std::generic_category().message(errno);
}

}  // namespace

FolderEnvironment FolderEnvironment::FromProcess() {
    return FolderEnvironment{.xdgDataHome = EnvironmentValue("XDG_DATA_HOME"),
                             .home = EnvironmentValue("HOME")};
}

std::string FolderError::Message() const {
    return fmt::format("Cannot use the data folder {}: {}", path.string(), reason);
}

std::variant<std::filesystem::path, FolderError> ResolveDataFolderPath(
    const std::filesystem::path& overrideRoot, const FolderEnvironment& environment) {
    // An override skips the environment altogether, so it works even when HOME is unset.
    if (!overrideRoot.empty()) return AbsoluteOverride(overrideRoot);
    return DefaultPath(environment);
}

std::variant<DataFolder, FolderError> DataFolder::Open(const std::filesystem::path& overrideRoot,
                                                       const FolderEnvironment& environment) {
    auto resolved = ResolveDataFolderPath(overrideRoot, environment);
    if (auto* error = std::get_if<FolderError>(&resolved)) return *error;
    const std::filesystem::path root = std::get<std::filesystem::path>(resolved);

    std::error_code error;
    std::filesystem::create_directories(root, error);
    if (error) return FolderError{root, error.message()};
    // create_directories does not complain about a file standing where the folder should be.
    if (!std::filesystem::is_directory(root, error)) {
        return FolderError{root, error ? error.message() : "exists and is not a folder"};
    }
    // A folder that cannot be listed or read holds progress the game cannot see: playing on it
    // would look like a new game. Refused, so the player is told instead.
    if (access(root.c_str(), R_OK | X_OK) != 0) return FolderError{root, std::generic_category().message(errno)};
    return DataFolder(root, WriteProblemOf(root));
}

// These getters only join names onto root_; they neither create the file nor check that it exists.
std::filesystem::path DataFolder::SaveFile() const { return root_ / "SaveData.dat"; }
std::filesystem::path DataFolder::PreferencesFile() const { return root_ / "prefs.sqlite3"; }
std::filesystem::path DataFolder::LogFile() const { return root_ / "emberclash.log"; }
std::filesystem::path DataFolder::AnalyticsFile() const { return root_ / "analytics.jsonl"; }
std::filesystem::path DataFolder::ScreenshotsFolder() const { return root_ / "screenshots"; }
std::filesystem::path DataFolder::LockFile() const { return root_ / "emberclash.lock"; }

}  // namespace ember::files
