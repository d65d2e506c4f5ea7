// The soak run of the real program: random play keeps every rule, and a game killed at random
// moments of play always restarts on a save that decodes, with the board it saved.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/save/save_file.h"
#include "platform/prefs/sqlite_preferences.h"
#include "support/kill_at_random.h"
#include "support/run_binary.h"
#include "support/temp_folder.h"

namespace ember::app {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

constexpr const char* kStartHeld = "monkey: the board holds the saved units";

// A game past its tutorial (so it saves), with money to buy and pairs to merge.
void PrepareFolder(const fs::path& folder) {
    auto store = prefs::SqlitePreferences::Open(folder / "prefs.sqlite3");
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<prefs::SqlitePreferences>>(store));
    std::get<std::unique_ptr<prefs::SqlitePreferences>>(store)->SetInt("first_tutorial", 1);
    core::SaveData save = core::DefaultSaveData();
    save.money = 5000;
    save.allEntity = {{{"DragonLVL1", 1}}, {{"DragonLVL1", 2}}, {{"MonsterLVL1", 3}}, {{"MonsterLVL1", 4}},
                      {{"DragonLVL2", 6}}, {{"DragonLVL2", 7}}, {{"MonsterLVL3", 9}}, {{"MonsterLVL3", 10}},
                      {{"DragonLVL4", 13}}, {{"MonsterLVL2", 16}}};
    ASSERT_FALSE(core::WriteSaveFile(folder / "SaveData.dat", save));
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

TEST(MonkeySoak, RandomPlayKeepsEveryRule) {
    struct Run {
        std::uint64_t seed;
        bool isNewGame;  // a fresh folder: the tutorial's board, nothing saved
    };
    constexpr int kFrames = 4000;  // about 67 s of play: lobby, battles, fights and results
    for (const Run run : {Run{1, false}, Run{2, false}, Run{3, false}, Run{4, true}}) {
        SCOPED_TRACE("seed " + std::to_string(run.seed));
        TempFolder folder("emberclash-monkey");
        if (!run.isNewGame) PrepareFolder(folder.Path());
        const auto result = testing::RunProgram(fmt::format("--headless --monkey {} --seed {} --data-dir {}", kFrames,
                                                            run.seed, Quoted(folder.Path())));
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_NE(result.out.find(kStartHeld), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("every rule held"), std::string::npos) << result.out;
    }
}

TEST(MonkeySoak, ItsCommandLineIsChecked) {
    struct Case {
        const char* arguments;
        const char* message;
    };
    constexpr Case kCases[] = {
        {"--headless --monkey 0", "--monkey 0: FRAMES must be a whole number from 1 to"},
        {"--headless --monkey -5", "--monkey -5: FRAMES must be a whole number"},
        {"--headless --monkey 1e3", "--monkey 1e3: FRAMES must be a whole number"},
        {"--monkey 10", "--monkey needs --headless and no --script"},
        {"--headless --monkey 10 --script x.txt", "--monkey needs --headless and no --script"},
        {"--headless", "--headless needs --script FILE, --monkey FRAMES or --replay FILE"},
    };
    for (const Case& c : kCases) {
        const auto result = testing::RunProgram(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.arguments;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.arguments << ": " << result.err;
    }
}

// The program with its standard output on a pipe and its standard error in a file.
class PlayingGame {
public:
    PlayingGame(const fs::path& folder, std::uint64_t seed, const fs::path& errorFile) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return;
        const std::vector<std::string> words = {EMBER_BINARY, "--headless", "--monkey", "1000000000", "--seed",
                                                std::to_string(seed), "--data-dir", folder.string()};
        pid_ = fork();
        if (pid_ == 0) {
            dup2(pipeEnds[1], STDOUT_FILENO);
            const int error = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(error, STDERR_FILENO);
            close(pipeEnds[0]);
            std::vector<char*> argv;
            for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(pipeEnds[1]);
        out_ = pipeEnds[0];
    }
    ~PlayingGame() {
        if (out_ >= 0) close(out_);
        if (pid_ > 0 && !hasEnded_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    PlayingGame(const PlayingGame&) = delete;
    PlayingGame& operator=(const PlayingGame&) = delete;

    /// Reads until a line holding `text` has come; false when the output ended first.
    bool WaitFor(const std::string& text) {
        char buffer[4096];
        while (output_.find(text) == std::string::npos) {
            const ssize_t count = read(out_, buffer, sizeof buffer);
            if (count < 0 && errno == EINTR) continue;
            if (count <= 0) return false;
            output_.append(buffer, static_cast<std::size_t>(count));
        }
        return true;
    }
    /// SIGKILL, then everything it printed; the exit status when it had ended by itself (-1 if killed).
    int Kill() {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        hasEnded_ = true;
        char buffer[4096];
        for (ssize_t count; (count = read(out_, buffer, sizeof buffer)) > 0 || (count < 0 && errno == EINTR);) {
            if (count > 0) output_.append(buffer, static_cast<std::size_t>(count));
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    /// The phase the game was in last, as its phase lines said.
    [[nodiscard]] std::string LastPhase() const {
        std::string phase = "lobby";
        std::istringstream lines(output_);
        for (std::string line; std::getline(lines, line);) {
            const std::size_t colon = line.rfind(": ");
            if (line.rfind("monkey: frame ", 0) == 0 && colon != std::string::npos) phase = line.substr(colon + 2);
        }
        return phase;
    }
    [[nodiscard]] bool IsStarted() const { return pid_ > 0 && out_ >= 0; }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool hasEnded_ = false;
    std::string output_;
};

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each round restarts the game on the folder the last kill left: its start check compares the
// board it lays out with the save it found, and a save that did not decode is a failure here.
TEST(PlayUnderKill, EveryRestartLoadsAValidSaveWithNoUnitLostOrDuplicated) {
    constexpr int kRounds = 30;
    constexpr int kMaxPlayMs = 1500;  // a few thousand frames: from the lobby into battles and results
    TempFolder folder("emberclash-play-kill", testing::KillTestBase());
    PrepareFolder(folder.Path());
    const fs::path errors = folder / "stderr.txt";
    std::mt19937 random(20261225);
    std::map<std::string, int> killsByPhase;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        PlayingGame game(folder.Path(), 1000 + static_cast<std::uint64_t>(round), errors);
        ASSERT_TRUE(game.IsStarted());
        if (!game.WaitFor(kStartHeld)) {
            const int status = game.Kill();
            FAIL() << "the restart broke a rule (status " << status << "): " << ReadText(errors);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, kMaxPlayMs)(random)));
        const int status = game.Kill();
        ASSERT_EQ(status, -1) << "the game ended by itself: " << ReadText(errors);
        ++killsByPhase[game.LastPhase()];
        const core::SaveFileRead read = core::ReadSaveFile(folder / "SaveData.dat");
        ASSERT_TRUE(std::holds_alternative<core::SaveData>(read))
            << (std::holds_alternative<core::SaveError>(read) ? std::get<core::SaveError>(read).Text() : "no save file");
    }
    const auto last = testing::RunProgram(fmt::format("--headless --monkey 1 --data-dir {}", Quoted(folder.Path())));
    EXPECT_EQ(last.exitCode, 0) << last.err;
    EXPECT_NE(last.out.find(kStartHeld), std::string::npos) << last.out;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find("corrupt"), std::string::npos) << name << ": a restart set a file aside";
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name << ": the start-up left a temporary file";
    }
    std::string phases;
    for (const auto& [phase, kills] : killsByPhase) phases += " " + phase + " " + std::to_string(kills);
    std::printf("kills by phase:%s\n", phases.c_str());
}

}  // namespace
}  // namespace ember::app
