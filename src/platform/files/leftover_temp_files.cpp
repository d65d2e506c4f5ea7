#include "platform/files/leftover_temp_files.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/files/atomic_file.h"
#include "platform/log/log.h"

namespace ember::files {
namespace {

std::optional<long> Number(std::string_view text) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// The writer's pid when `name` is exactly TempFileName(targetName, pid, attempt): parsed loosely,
// then checked by naming it again, so a sign or a leading zero is not ours.
std::optional<long> WriterOf(std::string_view name, const std::string& targetName) {
    const std::string prefix = "." + targetName + ".tmp-";
    if (!name.starts_with(prefix)) return std::nullopt;
    const std::string_view numbers = name.substr(prefix.size());
    const std::size_t dash = numbers.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const auto pid = Number(numbers.substr(0, dash));
    const auto attempt = Number(numbers.substr(dash + 1));
    if (!pid || !attempt || *pid <= 0 || *pid > INT_MAX || *attempt < 0 || *attempt > INT_MAX) return std::nullopt;
    if (TempFileName(targetName, *pid, static_cast<int>(*attempt)) != name) return std::nullopt;
    return pid;
}

// This process has not written yet, so a file in its own name is an earlier run's that had the
// same pid (common in containers, where a program often starts as the same small pid).
bool IsAnotherLiveProcess(long pid) {
    if (pid == static_cast<long>(getpid())) return false;
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

std::vector<std::filesystem::path> RemoveLeftoverTempFiles(const std::filesystem::path& target) {
    std::vector<std::filesystem::path> removed;
    const std::string targetName = target.filename().string();
    std::error_code error;
    std::filesystem::directory_iterator entries(target.parent_path().empty() ? "." : target.parent_path(), error);
    if (error) return removed;
    for (const auto& entry : entries) {
        const auto pid = WriterOf(entry.path().filename().string(), targetName);
        if (!pid || !entry.is_regular_file(error) || entry.is_symlink(error)) continue;
        if (IsAnotherLiveProcess(*pid)) continue;
        if (std::filesystem::remove(entry.path(), error)) {
            log::Linef("Removed {}, left by an earlier run that stopped while saving", entry.path().string());
            removed.push_back(entry.path());
        } else if (error) {
            log::Linef("Could not remove {}, left by an earlier run: {}", entry.path().string(), error.message());
        }
    }
    return removed;
}

}  // namespace ember::files
