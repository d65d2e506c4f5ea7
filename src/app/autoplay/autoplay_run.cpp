/*
 * Spreads the sessions of one run over child processes and turns what they leave behind into the
 * report. The parent hands each child a session index and a file path, and gets back an exit
 * status and a JSON record in that file. Records are read once the waiting loop is over, and their
 * folder is removed before the figures are computed. A single failed session means no report at
 * all, since the figures would otherwise cover fewer sessions than the run claims.
 */
#include "app/autoplay/autoplay_run.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "app/autoplay/balance_report.h"
#include "app/autoplay/session_player.h"

extern char** environ;

namespace ember::autoplay {
namespace {

constexpr int kWorkerFailed = 1;

// Replaces whatever the file held. The stream is closed before the check because buffered text may
// reach the disk only then, so a full disk still gives false.
bool WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) std::fprintf(stderr, "autoplay: cannot write %s\n", file.string().c_str());
    return static_cast<bool>(out);
}

// Starts this program again for one session, with the parent's own words (so it finds the same
// content); its standard output and error stay ours.
std::optional<pid_t> StartWorker(int argc, char** argv, int index, const std::filesystem::path& out) {
    // These strings own the text that `args` points into, so every word is added before the first
    // pointer is taken; a later insert could move them.
    std::vector<std::string> words(argv, argv + argc);
    words.insert(words.end(), {"--autoplay-worker", std::to_string(index), "--autoplay-out", out.string()});
    std::vector<char*> args;
    for (std::string& word : words) args.push_back(word.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    // On Linux this path names the running program itself, so the start does not depend on argv[0]
    // or the search path.
    if (::posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, args.data(), environ) != 0) return std::nullopt;
    return pid;
}

// A file that is missing, empty or cut short makes the parser throw, which becomes nullopt here
// instead of ending the parent.
std::optional<SessionRecord> ReadRecord(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    try {
        return SessionFromJson(nlohmann::json::parse(in));
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

// The core count may be reported as 0, hence the first max. With 8 cores, nothing asked and 3
// sessions this gives 3; asking for 4 with 10 sessions gives 4.
int JobCount(int asked, int sessions) {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return std::max(1, std::min(asked > 0 ? asked : cores, sessions));
}

}  // namespace

int RunAutoplayWorker(const AutoplayDesc& desc, int index, const std::filesystem::path& out) {
    const SessionDesc session{.index = index, .seed = SessionSeed(desc.seed, index), .levels = desc.levels,
                              .isAdFilled = desc.isAdFilled, .noise = desc.noise};
    return WriteFile(out, ToJson(PlaySession(session, desc.contentDir)).dump()) ? 0 : kWorkerFailed;
}

int RunAutoplay(const AutoplayDesc& desc, int argc, char** argv) {
    std::string pattern = (std::filesystem::temp_directory_path() / "emberclash-autoplay-run-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so `pattern` holds the real folder name from here on.
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "autoplay: cannot make a temporary folder\n");
        return kWorkerFailed;
    }
    const std::filesystem::path work = pattern;
    const auto recordFile = [&work](int index) { return work / fmt::format("session-{}.json", index); };
    const int jobs = JobCount(desc.jobs, desc.sessions);
    std::map<pid_t, int> running;  // worker → session
    int next = 0;
    bool hasFailed = false;
    // Fills the free slots, then blocks until a child ends. With 5 sessions and 2 jobs, sessions 0
    // and 1 start together and 2 starts when either is done.
    while (next < desc.sessions || !running.empty()) {
        while (next < desc.sessions && static_cast<int>(running.size()) < jobs) {
            const auto pid = StartWorker(argc, argv, next, recordFile(next));
            if (!pid) {
                std::fprintf(stderr, "autoplay: cannot start a worker\n");
                hasFailed = true;
                // Stops further starts, while the outer loop still waits for the children already
                // running.
                next = desc.sessions;
                break;
            }
            running[*pid] = next++;
        }
        if (running.empty()) break;
        int status = 0;
        const pid_t done = ::waitpid(-1, &status, 0);
        if (done < 0) break;
        // A child that is not in the map is no worker of this run, so its status is not judged.
        if (!running.erase(done)) continue;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) hasFailed = true;
    }
    std::vector<SessionRecord> sessions;
    for (int index = 0; index < desc.sessions && !hasFailed; ++index) {
        auto record = ReadRecord(recordFile(index));
        if (!record) hasFailed = true;
        else sessions.push_back(std::move(*record));
    }
    std::error_code ignored;
    std::filesystem::remove_all(work, ignored);
    if (hasFailed) {
        std::fprintf(stderr, "autoplay: a worker failed; no report written\n");
        return kWorkerFailed;
    }
    const BalanceFigures figures = ComputeFigures(
        {.sessions = desc.sessions, .levels = desc.levels, .seed = desc.seed, .isAdFilled = desc.isAdFilled, .noise = desc.noise}, sessions);
    bool isWritten = true;
    if (desc.json) isWritten = WriteFile(*desc.json, FiguresJson(figures).dump(2) + "\n") && isWritten;
    // The write stands before `&& isWritten`, so the page is still attempted after the JSON file
    // failed.
    if (desc.report) isWritten = WriteFile(*desc.report, ReportHtml(figures)) && isWritten;
    return isWritten ? 0 : kWorkerFailed;
}

}  // namespace ember::autoplay
