/*
 * Forks a child whose loop writes one number a line into a pipe, kills it after a random wait and
 * returns the last number that arrived whole. The parent waits for the first newline before it
 * starts the delay, then reaps the child and drains the pipe, so reports sent just before the kill
 * still count.
 */
#include "support/kill_at_random.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <thread>

namespace ember::testing {
namespace {

[[noreturn]] void RunChild(const KillableLoop& loop, int out) {
    loop([out](long n) {
        const std::string line = std::to_string(n) + "\n";
        // _exit skips the exit handlers and the buffered output that the fork copied from the test
        // process.
        if (write(out, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(1);
    });
    _exit(1);  // the loop never ends by itself
}

// Reads until a newline has arrived or the pipe is closed; true on a newline.
bool ReadUntilFirstLine(int fd, std::string& text) {
    char buffer[256];
    while (text.find('\n') == std::string::npos) {
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        text.append(buffer, static_cast<std::size_t>(count));
    }
    return true;
}

void ReadToEnd(int fd, std::string& text) {
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return;
        text.append(buffer, static_cast<std::size_t>(count));
    }
}

// The last line that ended with a newline: a number cut by the kill is not a report.
std::optional<long> LastWholeLine(const std::string& text) {
    // For "12\n13\n1", end is 5 and the newline before it is at 2, so the text from 3 to 5 gives
    // 13 and the cut "1" is dropped.
    const std::size_t end = text.rfind('\n');
    if (end == std::string::npos) return std::nullopt;
    const std::size_t start = text.substr(0, end).rfind('\n');
    const std::size_t from = start == std::string::npos ? 0 : start + 1;
    return std::strtol(text.substr(from, end - from).c_str(), nullptr, 10);
}

}  // namespace

std::filesystem::path KillTestBase() {
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

KilledRun RunAndKillAtRandom(const KillableLoop& loop, std::chrono::microseconds maxDelay, std::mt19937& random) {
    int channel[2];
    if (pipe2(channel, O_CLOEXEC) != 0) return {};
    const pid_t child = fork();
    if (child < 0) return {};
    if (child == 0) {
        close(channel[0]);
        RunChild(loop, channel[1]);
    }
    // The parent must give up its own write end, or its reads would never see the end of the pipe.
    close(channel[1]);

    std::string output;
    KilledRun run;
    if (ReadUntilFirstLine(channel[0], output)) {
        std::uniform_int_distribution<long> delay(0, maxDelay.count());
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        run.wasKilled = kill(child, SIGKILL) == 0;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // kill also succeeds on a child that has exited but is not yet reaped, so the wait status
    // decides.
    run.wasKilled = run.wasKilled && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    ReadToEnd(channel[0], output);
    close(channel[0]);
    run.lastReport = LastWholeLine(output);
    return run;
}

}  // namespace ember::testing
