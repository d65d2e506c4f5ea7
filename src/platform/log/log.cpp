#include "platform/log/log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>

namespace ember::log {
namespace {

// The log is the one process-wide sink; everything runs on the main thread.
struct LogState {
    std::ofstream file;
    LogCapture* capture = nullptr;
    bool quiet = false;
};

LogState& State() {
    static LogState state;
    return state;
}

// "2026-12-25T03:41:07.123Z": UTC with milliseconds, so that a player's log can be read against
// the time of their report whatever their time zone.
std::string UtcStamp(std::chrono::system_clock::time_point now) {
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec, milliseconds % 1000);
}

}  // namespace

void Line(std::string_view text) {
    LogState& state = State();
    if (!state.quiet) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (state.file.is_open()) {
        state.file << UtcStamp(std::chrono::system_clock::now()) << ' ' << text << '\n';
        state.file.flush();  // a crash right after must not lose the line that explains it
    }
    for (LogCapture* capture = state.capture; capture != nullptr; capture = capture->outer_) {
        capture->lines_.emplace_back(text);
    }
}

bool OpenFile(const std::filesystem::path& path) {
    LogState& state = State();
    if (state.file.is_open()) state.file.close();
    if (path.empty()) return true;
    state.file.open(path, std::ios::app);
    if (!state.file.is_open()) {
        Linef("Cannot open the log file {}", path.string());
        return false;
    }
    return true;
}

QuietStderr::QuietStderr() : previous_(State().quiet) { State().quiet = true; }
QuietStderr::~QuietStderr() { State().quiet = previous_; }

LogCapture::LogCapture(bool quiet) : outer_(State().capture), previousQuiet_(State().quiet) {
    State().capture = this;
    if (quiet) State().quiet = true;
}

LogCapture::~LogCapture() {
    State().capture = outer_;
    State().quiet = previousQuiet_;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const std::string& line : lines_) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace ember::log
