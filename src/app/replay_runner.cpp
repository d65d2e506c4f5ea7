/*
 * Takes a tape from its file to an exit status. The tape is read and checked before any folder is
 * touched; then a folder is made or adopted, the tape's files are written into it, and only after
 * that is it opened as the data folder and the host booted on it. The helpers hand failures back
 * as text, which becomes status 2 in one place, so 0 and 1 come only from a playback that ran
 * through its frames.
 */
#include "app/replay_runner.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "app/game_host.h"
#include "app/replay/state_digest.h"
#include "app/tape_frames.h"
#include "platform/files/data_folder.h"
#include "platform/files/folder_lock.h"

namespace ember::app {
namespace {

constexpr int kDiverged = 1;
constexpr int kUnplayable = 2;

int Refuse(const std::string& reason) {
    fmt::print(stderr, "{}\n", reason);
    return kUnplayable;
}

// The tape's own folder for the run: removed afterwards unless the player named it.
class ReplayFolder {
public:
    // Gives either the folder or the reason there is none. The other constructor is private, so
    // the choice between a folder to keep and one to delete is made here alone.
    static std::variant<ReplayFolder, std::string> Make(const std::optional<std::filesystem::path>& named) {
        std::error_code error;
        if (named) {
            // A named folder that does not exist yet passes this test and is created below; an
            // existing one must be empty.
            if (std::filesystem::exists(*named, error) && !std::filesystem::is_empty(*named, error)) {
                return fmt::format("--data-dir {}: a replay needs an empty folder, and this one holds files", named->string());
            }
            std::filesystem::create_directories(*named, error);
            if (error) return fmt::format("--data-dir {}: {}", named->string(), error.message());
            return ReplayFolder(*named, false);
        }
        std::string pattern = (std::filesystem::temp_directory_path(error) / "emberclash-replay-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so the pattern has to be a writable string, and
        // afterwards it holds the path of the new folder.
        if (error || ::mkdtemp(pattern.data()) == nullptr) return "no temporary folder could be made for the replay";
        return ReplayFolder(pattern, true);
    }
    // Clears the source's flag: the folder is moved into the variant that Make returns, and the
    // moved-from object's destructor would otherwise delete the directory still in use.
    ReplayFolder(ReplayFolder&& other) noexcept : root_(std::move(other.root_)), isTemporary_(std::exchange(other.isTemporary_, false)) {}
    ReplayFolder& operator=(ReplayFolder&&) = delete;
    ~ReplayFolder() {
        // The overload taking an error code does not report a failed removal by throwing, which
        // would end the program from inside a destructor.
        std::error_code ignored;
        if (isTemporary_) std::filesystem::remove_all(root_, ignored);
    }
    [[nodiscard]] const std::filesystem::path& Root() const { return root_; }

private:
    ReplayFolder(std::filesystem::path root, bool isTemporary) : root_(std::move(root)), isTemporary_(isTemporary) {}
    std::filesystem::path root_;
    bool isTemporary_;
};

// Returns an empty string when the tape can be played, otherwise the reason. The version comes
// first because it costs one comparison, while the content digest reads every content file.
std::string CheckPlayable(const replay::Tape& tape, const Options& options) {
    if (tape.start.gameVersion != EMBER_VERSION) {
        return fmt::format("the replay was recorded by version {} of the game, this is {}", tape.start.gameVersion, EMBER_VERSION);
    }
    // The tape keeps the digest as text, so the padding matters: 0xab must become 00000000000000ab
    // to match.
    if (tape.start.contentDigest != fmt::format("{:016x}", replay::ContentDigest(options.contentDir))) {
        return "the replay was recorded with other content files than these";
    }
    // WriteFiles joins these names to the folder's root, so only exact matches with the known list
    // go through.
    for (const replay::TapeFile& file : tape.start.files) {
        if (std::find(std::begin(kTapedFiles), std::end(kTapedFiles), file.name) == std::end(kTapedFiles)) {
            return fmt::format("the replay carries a file \"{}\" that no recording writes", file.name);
        }
    }
    return {};
}

std::string WriteFiles(const replay::Tape& tape, const std::filesystem::path& root) {
    for (const replay::TapeFile& file : tape.start.files) {
        std::ofstream out(root / file.name, std::ios::binary | std::ios::trunc);
        out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
        if (!out) return fmt::format("{}: could not be written", (root / file.name).string());
    }
    return {};
}

// Whatever shaped the recorded run comes from the tape; the rest, such as the content folder,
// stays as given on the command line. Both tape paths are cleared, so the host's options name no
// tape to play or record.
Options ReplayOptions(const Options& options, const replay::TapeStart& start, const std::filesystem::path& root) {
    Options replaying = options;
    replaying.dataDir = root;
    replaying.seed = start.seed;
    replaying.seedGiven = true;
    replaying.offline = start.offline;
    replaying.adFillRate = start.adFillRate;
    replaying.debug = start.debug;
    replaying.replayFile.reset();
    replaying.recordFile.reset();
    return replaying;
}

// Preferences go in before Boot, so that booting already finds them. In each frame the recorded
// input has to reach the host before RunFrame, and a back request is dropped only once that frame
// has run.
int Play(const replay::Tape& tape, const Options& options, const files::DataFolder& folder) {
    GameHost host(ReplayOptions(options, tape.start, folder.Root()), folder);
    for (const auto& [key, value] : tape.start.preferences) {
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            host.Prefs().SetInt(key, *number);
        } else {
            host.Prefs().SetString(key, std::get<std::string>(value));
        }
    }
    host.Boot();
    for (const replay::TapeFrame& frame : tape.frames) {
        FeedFrame(host, frame);
        host.RunFrame(frame.realSeconds);
        host.Input().DropUnclaimedBack();
    }
    // Printed before any comparison, so a cut-off or diverging replay still gives its digest on
    // stdout.
    const std::uint64_t digest = host.Digest();
    std::printf("digest %016llx\n", static_cast<unsigned long long>(digest));
    std::fflush(stdout);
    if (!tape.end) {
        fmt::print(stderr, "the recording was cut off after {} frames: nothing to compare the end with\n", tape.frames.size());
        return 0;
    }
    if (digest == tape.end->digest) return 0;
    fmt::print(stderr, "the replay ended elsewhere than the recording: digest {:016x} against {:016x}\n", digest, tape.end->digest);
    return kDiverged;
}

}  // namespace

// The options must name a replay file: the optional is dereferenced unchecked.
int RunReplay(const Options& options) {
    const std::string fileName = options.replayFile->string();
    std::ifstream in(*options.replayFile, std::ios::binary);
    if (!in) return Refuse(fmt::format("replay {}: the file cannot be read", fileName));
    auto read = replay::ReadTape(in, fileName);
    if (auto* error = std::get_if<replay::TapeError>(&read)) return Refuse(error->Message());
    const replay::Tape& tape = std::get<replay::Tape>(read);
    if (auto reason = CheckPlayable(tape, options); !reason.empty()) return Refuse(fmt::format("replay {}: {}", fileName, reason));

    // Locals are destroyed in reverse order: the lock goes first, then the opened folder, and last
    // this object, which deletes a temporary directory. Declaring it later would remove the
    // directory while the others still refer to it.
    auto made = ReplayFolder::Make(options.dataDir);
    if (auto* reason = std::get_if<std::string>(&made)) return Refuse(*reason);
    const ReplayFolder& replayFolder = std::get<ReplayFolder>(made);
    if (auto reason = WriteFiles(tape, replayFolder.Root()); !reason.empty()) return Refuse(reason);
    auto opened = files::DataFolder::Open(replayFolder.Root());
    if (auto* error = std::get_if<files::FolderError>(&opened)) return Refuse(error->Message());
    const files::DataFolder& folder = std::get<files::DataFolder>(opened);
    auto lock = files::FolderLock::Acquire(folder.LockFile());
    return Play(tape, options, folder);
}

}  // namespace ember::app
