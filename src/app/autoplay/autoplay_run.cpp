/*
 * Plays a run of sessions by starting this program once per session and turning the JSON records
 * that come back into a balance report or a shard file. RunAutoplay is the parent's path: it picks
 * the session indices, PlaySessions runs the workers and reads their files from a temporary
 * folder, and WriteReport or WriteShard stores the outcome. RunAutoplayWorker is the child's path
 * and writes the one file the parent waits for. MergeShardFiles starts no workers; it joins
 * records from earlier shard runs and ends in the same WriteReport. Parent and worker share
 * nothing but the command line, the record file and the exit status.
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
#include "app/replay/state_digest.h"

extern char** environ;

namespace ember::autoplay {
namespace {

// Also the status when a record, shard or report file could not be written.
constexpr int kWorkerFailed = 1;
constexpr int kRefused = 2;  // shard files that do not make one run

bool WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing before the test flushes the buffer, so a full disk shows up in the stream's state. A
    // failed open leaves the same mark, so one check covers opening, writing and closing.
    out.close();
    if (!out) std::fprintf(stderr, "autoplay: cannot write %s\n", file.string().c_str());
    return static_cast<bool>(out);
}

// Starts this program again for one session, with the parent's own words (so it finds the same
// content); its standard output and error stay ours.
std::optional<pid_t> StartWorker(int argc, char** argv, int index, const std::filesystem::path& out) {
    std::vector<std::string> words(argv, argv + argc);
    words.insert(words.end(), {"--autoplay-worker", std::to_string(index), "--autoplay-out", out.string()});
    std::vector<char*> args;
    // The pointers lead into the strings of `words`, so `words` must be complete before this loop
    // and must outlive the spawn call.
    for (std::string& word : words) args.push_back(word.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    // On Linux /proc/self/exe is the running executable, whatever argv[0] says and whatever the
    // current folder is. posix_spawn returns an error number instead of -1, hence the comparison
    // with zero.
    if (::posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, args.data(), environ) != 0) return std::nullopt;
    return pid;
}

// A missing, empty or cut-off file makes the parser throw, so it gives nullopt just as broken JSON
// does.
std::optional<SessionRecord> ReadRecord(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    try {
        return SessionFromJson(nlohmann::json::parse(in));
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

// Never more workers than sessions and never fewer than one: 0 asked on 8 cores with 3 sessions
// gives 3, and 16 asked with 5 sessions gives 5. The inner max covers hardware_concurrency
// returning 0 when the count is unknown.
int JobCount(int asked, int sessions) {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return std::max(1, std::min(asked > 0 ? asked : cores, sessions));
}

// Plays the sessions `indices` in workers, `desc.jobs` at a time; nothing when a worker failed.
std::optional<std::vector<SessionRecord>> PlaySessions(const AutoplayDesc& desc, const std::vector<int>& indices, int argc, char** argv) {
    std::string pattern = (std::filesystem::temp_directory_path() / "emberclash-autoplay-run-XXXXXX").string();
    // mkdtemp replaces the X's inside `pattern` itself, so the folder's path may be taken from it
    // only afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "autoplay: cannot make a temporary folder\n");
        return std::nullopt;
    }
    const std::filesystem::path work = pattern;
    const auto recordFile = [&work](int index) { return work / fmt::format("session-{}.json", index); };
    const int jobs = JobCount(desc.jobs, static_cast<int>(indices.size()));
    std::map<pid_t, int> running;  // worker → session
    std::size_t next = 0;
    bool hasFailed = false;
    while (next < indices.size() || !running.empty()) {
        // Tops the pool up to `jobs` workers, then the code below waits for one to end before the
        // next round.
        while (next < indices.size() && static_cast<int>(running.size()) < jobs) {
            const auto pid = StartWorker(argc, argv, indices[next], recordFile(indices[next]));
            if (!pid) {
                std::fprintf(stderr, "autoplay: cannot start a worker\n");
                hasFailed = true;
                // Ends the starting of workers but not the outer loop, which still waits for those
                // already running before their folder is removed.
                next = indices.size();
                break;
            }
            running[*pid] = indices[next++];
        }
        if (running.empty()) break;
        int status = 0;
        const pid_t done = ::waitpid(-1, &status, 0);
        if (done < 0) break;
        // waitpid(-1) reports whichever child ended; one that is not in the map was not started
        // here and is passed over.
        if (!running.erase(done)) continue;
        // A worker killed by a signal has no exit status, so WIFEXITED is asked first and such a
        // death counts as a failure.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) hasFailed = true;
    }
    std::vector<SessionRecord> sessions;
    // Records are read in the order of `indices`, not in the order the workers finished, which
    // keeps the result independent of timing.
    for (std::size_t i = 0; i < indices.size() && !hasFailed; ++i) {
        auto record = ReadRecord(recordFile(indices[i]));
        if (!record) hasFailed = true;
        else sessions.push_back(std::move(*record));
    }
    // The error_code overload does not throw on a file system error, so a folder that cannot be
    // removed does not cost the run its results.
    std::error_code ignored;
    std::filesystem::remove_all(work, ignored);
    if (hasFailed) return std::nullopt;
    return sessions;
}

// Takes over only what shapes the sessions. Jobs and paths stay out, so shards of one run compare
// equal as RunDesc even when played with different numbers of workers.
RunDesc RunOf(const AutoplayDesc& desc) {
    return {.sessions = desc.sessions, .levels = desc.levels, .seed = desc.seed, .isAdFilled = desc.isAdFilled,
            .noise = desc.noise, .isMerging = desc.isMerging};
}

bool WriteReport(const RunDesc& run, const std::vector<SessionRecord>& sessions, const std::optional<std::filesystem::path>& report,
                 const std::optional<std::filesystem::path>& json) {
    const BalanceFigures figures = ComputeFigures(run, sessions);
    bool isWritten = true;
    // WriteFile stands left of && so that it runs whatever came before: a failed JSON file does
    // not keep the HTML from being written. With neither path given nothing is written and the
    // result is true.
    if (json) isWritten = WriteFile(*json, FiguresJson(figures).dump(2) + "\n") && isWritten;
    if (report) isWritten = WriteFile(*report, ReportHtml(figures)) && isWritten;
    return isWritten;
}

// Both desc.shard and desc.records must hold a value here.
bool WriteShard(const AutoplayDesc& desc, std::vector<SessionRecord> sessions) {
    const ShardFile shard{.version = EMBER_VERSION, .contentDigest = fmt::format("{:016x}", replay::ContentDigest(desc.contentDir)),
                          .run = RunOf(desc), .shard = *desc.shard, .sessions = std::move(sessions)};
    return WriteFile(*desc.records, ShardJson(shard).dump() + "\n");
}

}  // namespace

// A session that got stuck still yields a record and status 0; only a record that could not be
// written counts as a failure to the parent.
int RunAutoplayWorker(const AutoplayDesc& desc, int index, const std::filesystem::path& out) {
    const SessionDesc session{.index = index, .seed = SessionSeed(desc.seed, index), .levels = desc.levels,
                              .isAdFilled = desc.isAdFilled, .noise = desc.noise, .isMerging = desc.isMerging};
    return WriteFile(out, ToJson(PlaySession(session, desc.contentDir)).dump()) ? 0 : kWorkerFailed;
}

int RunAutoplay(const AutoplayDesc& desc, int argc, char** argv) {
    // Without a shard the default Shard{} goes in, and it has to cover every session for the
    // report to be whole.
    const std::vector<int> indices = ShardSessions(desc.shard.value_or(Shard{}), desc.sessions);
    auto sessions = PlaySessions(desc, indices, argc, argv);
    if (!sessions) {
        std::fprintf(stderr, "autoplay: a worker failed; nothing written\n");
        return kWorkerFailed;
    }
    // A shard run writes its records only; desc.report and desc.json are not used on this path.
    if (desc.shard) return WriteShard(desc, std::move(*sessions)) ? 0 : kWorkerFailed;
    return WriteReport(RunOf(desc), *sessions, desc.report, desc.json) ? 0 : kWorkerFailed;
}

// The first file that cannot be read ends the merge, and nothing is written until all the shards
// have been accepted as one run.
int MergeShardFiles(const std::vector<std::filesystem::path>& files, const std::optional<std::filesystem::path>& report,
                    const std::optional<std::filesystem::path>& json) {
    std::vector<NamedShard> shards;
    for (const std::filesystem::path& file : files) {
        auto read = ReadShardFile(file);
        if (auto* error = std::get_if<std::string>(&read)) {
            std::fprintf(stderr, "--merge-shards: %s\n", error->c_str());
            return kRefused;
        }
        shards.push_back({file, std::move(std::get<ShardFile>(read))});
    }
    // This is the same EMBER_VERSION that WriteShard stamps into each file.
    auto merged = MergeShards(shards, EMBER_VERSION);
    if (auto* error = std::get_if<std::string>(&merged)) {
        std::fprintf(stderr, "--merge-shards: %s\n", error->c_str());
        return kRefused;
    }
    // Refers into `merged`, which must stay alive and unchanged until the report is written.
    const MergedRun& run = std::get<MergedRun>(merged);
    return WriteReport(run.run, run.sessions, report, json) ? 0 : kWorkerFailed;
}

}  // namespace ember::autoplay
