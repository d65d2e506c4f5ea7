#pragma once
// The game's data folder: the one place where it keeps what it writes (the save file, the
// preferences, the log, analytics and screenshots). By default it follows the XDG base directory
// rules ($XDG_DATA_HOME/emberclash, else ~/.local/share/emberclash); `--data-dir DIR` overrides it.
#include <filesystem>
#include <string>
#include <variant>

namespace ember::files {

inline constexpr const char* kDataFolderName = "emberclash";

/// The environment variables that decide where the default data folder lives. Empty = unset.
struct FolderEnvironment {
    std::string xdgDataHome;  // $XDG_DATA_HOME
    std::string home;         // $HOME

    /// Reads both from this process's environment.
    static FolderEnvironment FromProcess();
};

/// Why the data folder cannot be used: the folder's path and the reason in words.
struct FolderError {
    std::filesystem::path path;
    std::string reason;

    /// One line for the player or the log, naming the path and the reason.
    [[nodiscard]] std::string Message() const;
};

/// Where the data folder lives, without touching the disk. A non-empty `overrideRoot` wins and is
/// made absolute against the working folder. Otherwise $XDG_DATA_HOME/emberclash when that
/// variable holds an absolute path (a relative one is ignored, as the XDG rules ask), else
/// $HOME/.local/share/emberclash; an error when HOME is unset or not absolute either.
std::variant<std::filesystem::path, FolderError> ResolveDataFolderPath(
    const std::filesystem::path& overrideRoot, const FolderEnvironment& environment);

/// An existing data folder and the names of the files in it. Only `Open` makes one, so holding a
/// DataFolder means its root exists (as of opening).
class DataFolder {
public:
    /// Resolves the folder (see ResolveDataFolderPath) and creates it with its parents when missing.
    /// Fails when it cannot be created, cannot be read (listed and opened), or the path is taken
    /// by something that is not a folder.
    static std::variant<DataFolder, FolderError> Open(
        const std::filesystem::path& overrideRoot = {},
        const FolderEnvironment& environment = FolderEnvironment::FromProcess());

    [[nodiscard]] const std::filesystem::path& Root() const { return root_; }
    [[nodiscard]] std::filesystem::path SaveFile() const;         // SaveData.dat
    [[nodiscard]] std::filesystem::path PreferencesFile() const;  // prefs.sqlite3 (+ -wal, -shm)
    [[nodiscard]] std::filesystem::path LogFile() const;          // emberclash.log
    [[nodiscard]] std::filesystem::path AnalyticsFile() const;    // analytics.jsonl
    /// screenshots/: not created by Open; whoever saves the first screenshot creates it.
    [[nodiscard]] std::filesystem::path ScreenshotsFolder() const;
    [[nodiscard]] std::filesystem::path LockFile() const;  // emberclash.lock (folder_lock.h)

    /// Empty when this process may write in the folder (as of opening); else why it may not
    /// ("Read-only file system"). A folder that cannot be written still opens: the game runs on.
    [[nodiscard]] const std::string& WriteProblem() const { return writeProblem_; }

private:
    DataFolder(std::filesystem::path root, std::string writeProblem)
        : root_(std::move(root)), writeProblem_(std::move(writeProblem)) {}
    std::filesystem::path root_;
    std::string writeProblem_;
};

}  // namespace ember::files
