#include "platform/log/log.h"

#include <cstdio>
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

}  // namespace

void Line(std::string_view text) {
    LogState& state = State();
    if (!state.quiet) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (state.file.is_open()) {
        state.file << text << '\n';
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
