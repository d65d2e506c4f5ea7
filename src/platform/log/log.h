#pragma once
// The game's log: plain lines without levels ("Game data saved!"). Every line goes to stderr
// and, once a data folder is known, to emberclash.log in it, there after a UTC timestamp with
// milliseconds ("2026-12-25T03:41:07.123Z Game data saved!"). Tests capture lines with LogCapture,
// which sees the text alone.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace ember::log {

/// Writes one line (a trailing newline is added).
void Line(std::string_view text);

template <typename... Args>
void Linef(fmt::format_string<Args...> pattern, Args&&... args) {
    Line(fmt::format(pattern, std::forward<Args>(args)...));
}

/// Appends every later line to `path` as well; an empty path stops writing to a file.
/// Returns false (and logs why) when the file cannot be opened.
bool OpenFile(const std::filesystem::path& path);

/// Silences stderr while it lives (the file and captures still receive the lines).
class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    bool previous_;
};

/// Records every line written while it lives; nests. Lines still go to stderr unless `quiet`.
class LogCapture {
public:
    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<std::string>& Lines() const { return lines_; }
    [[nodiscard]] bool Contains(std::string_view text) const;  // any line containing `text`
    void Clear() { lines_.clear(); }

private:
    friend void Line(std::string_view text);
    std::vector<std::string> lines_;
    LogCapture* outer_;
    bool previousQuiet_;
};

}  // namespace ember::log
