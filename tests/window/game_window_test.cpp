// Runs the game itself in a window, on a virtual display of these tests' own: through the loading
// screen to the game scene, with pictures of both, and a window closed mid-game that must leave
// the data folder as it was.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "image_check.h"
#include "support/test_world.h"

namespace ember::testing {
namespace {


std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A virtual display for these tests' games alone, so that no other test's window can take the
// focus from one (which pauses the game, as it should on a desktop). Xvfb picks a free display
// number itself; the games here run one after another, so they can share it. When it cannot be
// started the tests fail and say why: a game on whatever display happens to be current (another
// test's, at another size) fails later in ways that point elsewhere.
class PrivateDisplay {
public:
    PrivateDisplay() {
        constexpr int kTries = 3;  // a display number taken between Xvfb's look and its lock: try again
        for (int attempt = 1; attempt <= kTries && name_.empty(); ++attempt) TryStart();
    }
    ~PrivateDisplay() { Stop(); }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    static const PrivateDisplay& Get() {
        static const PrivateDisplay display;
        return display;
    }
    /// The display's name (":5"), empty when Xvfb could not be started (see Problem()).
    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] const std::string& Problem() const { return problem_; }

private:
    void TryStart() {
        int fds[2];
        if (pipe(fds) != 0) {
            problem_ = fmt::format("no pipe for Xvfb's display number: {}", std::strerror(errno));
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "720x1280x24", "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        const std::string number = ReadLine(fds[0]);  // the display number once it is ready
        close(fds[0]);
        if (!number.empty()) {
            name_ = ":" + number;
            return;
        }
        problem_ = "Xvfb gave no display number (is xvfb installed? its messages are above)";
        Stop();
    }
    // Up to the newline or the end: a read cut short by a signal must not close the pipe early,
    // or Xvfb fails to write the number and the tests have no display.
    static std::string ReadLine(int fd) {
        std::string line;
        char c = 0;
        for (;;) {
            const ssize_t got = read(fd, &c, 1);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0 || c == '\n') return line;
            line += c;
        }
    }
    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    pid_t pid_ = -1;
    std::string name_;
    std::string problem_;
};

// Starts `EMBER_BINARY arguments` in `folder` as its own process, on the tests' own display; its
// output goes to out and err there. Without that display the test fails here and -1 is returned.
pid_t Start(const std::filesystem::path& folder, const std::string& arguments) {
    const PrivateDisplay& display = PrivateDisplay::Get();
    if (display.Name().empty()) {
        ADD_FAILURE() << "no virtual display of the window tests' own: " << display.Problem();
        return -1;
    }
    const std::string command =
        fmt::format("cd '{}' && DISPLAY='{}' exec '{}' {} >out 2>err", folder.string(), display.Name(), EMBER_BINARY, arguments);
    const pid_t pid = fork();
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

int Finish(pid_t pid) {
    if (pid <= 0) return -1;  // never started: waitpid(-1) would take any child
    int raw = 0;
    waitpid(pid, &raw, 0);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The data folder's files as the game left them, but for its log and the preferences store's
// write-ahead files, which SQLite folds back into the store when it closes.
std::map<std::string, std::string> Contents(const std::filesystem::path& data) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        if (name == "emberclash.log" || name.starts_with("prefs.sqlite3")) continue;
        files[std::filesystem::relative(entry.path(), data).string()] = entry.is_regular_file() ? ReadAll(entry.path()) : "(folder)";
    }
    return files;
}

TEST(GameWindow, BootsThroughTheLoadingScreenToTheGameScene) {
    TempFolder folder;
    const pid_t game = Start(folder.Path(), fmt::format("--seed 3 --data-dir data --boot-screenshot loading.png --script '{}/scenarios/window_boot.txt'",
                                                       EMBER_TESTS_DIR));
    ASSERT_EQ(Finish(game), 0) << ReadAll(folder.Path() / "err");
    EXPECT_NE(ReadAll(folder.Path() / "out").find("\"scene\":\"Game\""), std::string::npos);
    // A cold start shows the loading screen first, while the game scene still loads behind it.
    const std::string log = ReadAll(folder.Path() / "err");
    const auto loadingShown = log.find("scene Loading shown"), gameShown = log.find("scene Game shown");
    ASSERT_NE(gameShown, std::string::npos) << log;
    EXPECT_LT(loadingShown, gameShown) << log;

    const std::optional<Image> loading = LoadPng(folder.Path() / "loading.png");
    const std::optional<Image> scene = LoadPng(folder.Path() / "game_scene.png");  // relative to the working folder
    ASSERT_TRUE(loading && scene) << ReadAll(folder.Path() / "err");
    EXPECT_EQ(loading->width, 720);
    EXPECT_EQ(loading->height, 1280);
    const ColourSummary intro = Summarize(*loading);
    EXPECT_TRUE(LooksDrawn(intro)) << intro.distinctColours << " colours, the largest covers " << intro.largestShare;
    // The logo sits in the upper middle: the glowing dragon and the title, not the backdrop alone.
    EXPECT_TRUE(LooksDrawn(Summarize(*loading, {0, 300, 720, 560}), 250, 0.3));
    EXPECT_GT(ChangedShare(*loading, *scene).value_or(0.0), 0.5) << "the game scene replaced the loading screen";
    const ColourSummary board = Summarize(*scene);
    EXPECT_TRUE(LooksDrawn(board)) << board.distinctColours << " colours, the largest covers " << board.largestShare;
    EXPECT_EQ(scene->width, 720);
}

// The lobby, a drag on the board, and pictures before and after: the board region changes.
TEST(GameWindow, ADragOnTheBoardShowsInItsPictures) {
    TempFolder folder;
    const pid_t game = Start(folder.Path(), fmt::format("--seed 3 --data-dir data --script '{}/scenarios/window_drag.txt'",
                                                       EMBER_TESTS_DIR));
    ASSERT_EQ(Finish(game), 0) << ReadAll(folder.Path() / "err");
    const std::optional<Image> before = LoadPng(folder.Path() / "before_drag.png");
    const std::optional<Image> after = LoadPng(folder.Path() / "after_drag.png");
    ASSERT_TRUE(before && after) << ReadAll(folder.Path() / "err");
    for (const Image* shot : {&*before, &*after}) {
        const ColourSummary summary = Summarize(*shot);
        EXPECT_TRUE(LooksDrawn(summary)) << summary.distinctColours << " colours, the largest covers " << summary.largestShare;
    }
    const Region boardRegion{40, 380, 640, 520};  // the 4 x 4 cells in the portrait frame
    EXPECT_GT(ChangedShare(*before, *after, boardRegion).value_or(0.0), 0.002) << "the moved unit shows";
    EXPECT_EQ(ChangedShare(*before, *after, {0, 1100, 720, 180}).value_or(1.0), 0.0) << "the grass below stays";
}

// A run recorded in the window plays back headless to the same end, to the save file's bytes.
TEST(GameWindow, ARunRecordedInTheWindowReplaysHeadlessToTheSameEnd) {
    TempFolder folder;
    const pid_t game = Start(folder.Path(), fmt::format("--seed 4 --data-dir data --record run.tape --script '{}/scenarios/window_record.txt'",
                                                       EMBER_TESTS_DIR));
    ASSERT_EQ(Finish(game), 0) << ReadAll(folder.Path() / "err");
    const std::string recorded = ReadAll(folder.Path() / "out");
    ASSERT_NE(recorded.find("digest "), std::string::npos) << recorded;

    const pid_t replay = Start(folder.Path(), "--headless --replay run.tape --data-dir replayed");
    ASSERT_EQ(Finish(replay), 0) << ReadAll(folder.Path() / "err");
    EXPECT_EQ(ReadAll(folder.Path() / "out"), recorded.substr(recorded.find("digest ")));
    const std::string save = ReadAll(folder.Path() / "data" / "SaveData.dat");
    EXPECT_FALSE(save.empty());
    EXPECT_EQ(ReadAll(folder.Path() / "replayed" / "SaveData.dat"), save);
}

// The first battle in the window: the arena on the way, the fight, and the result over the
// darkened arena.
TEST(GameWindow, TheFirstBattleShowsTheArenaTheFightAndTheResult) {
    TempFolder folder;
    const pid_t game = Start(folder.Path(), fmt::format("--seed 3 --data-dir data --script '{}/scenarios/window_battle.txt'",
                                                       EMBER_TESTS_DIR));
    ASSERT_EQ(Finish(game), 0) << ReadAll(folder.Path() / "err");
    EXPECT_NE(ReadAll(folder.Path() / "out").find("\"result\":\"win\""), std::string::npos);
    const std::optional<Image> roaming = LoadPng(folder.Path() / "battle_roaming.png");
    const std::optional<Image> fight = LoadPng(folder.Path() / "battle_fight.png");
    const std::optional<Image> result = LoadPng(folder.Path() / "battle_result.png");
    const std::optional<Image> paid = LoadPng(folder.Path() / "battle_wheel_paid.png");
    ASSERT_TRUE(roaming && fight && result && paid) << ReadAll(folder.Path() / "err");
    for (const Image* shot : {&*roaming, &*fight, &*result, &*paid}) {
        const ColourSummary summary = Summarize(*shot);
        EXPECT_TRUE(LooksDrawn(summary)) << summary.distinctColours << " colours, the largest covers " << summary.largestShare;
    }
    const Region middle{120, 300, 480, 700};  // where the zones meet
    EXPECT_GT(ChangedShare(*roaming, *fight, middle).value_or(0.0), 0.02) << "the zones closed in";
    // The result panel darkens the arena: bright grass is nearly gone.
    const std::size_t grassBefore = CountDominant(*fight, {}, Channel::Green);
    EXPECT_LT(CountDominant(*result, {}, Channel::Green), grassBefore / 5);
    // The wheel's pointer turned to its stop, and the next-level button came under the amount.
    const Region wheel{60, 260, 600, 600};
    EXPECT_GT(ChangedShare(*result, *paid, wheel).value_or(0.0), 0.01) << "the pointer moved";
    const Region nextButton{160, 1010, 400, 100};
    EXPECT_GT(ChangedShare(*result, *paid, nextButton).value_or(0.0), 0.5) << "the next-level button shows";
}

// The closing circle's wall beside the player's zone: the west of the picture is wall, the east grass.
TEST(GameWindow, TheCirclesWallShowsBesideThePlayersZone) {
    TempFolder folder;
    const pid_t game = Start(folder.Path(), fmt::format("--seed 3 --data-dir data --script '{}/scenarios/window_circle.txt'",
                                                       EMBER_TESTS_DIR));
    ASSERT_EQ(Finish(game), 0) << ReadAll(folder.Path() / "err");
    const std::optional<Image> shot = LoadPng(folder.Path() / "battle_circle.png");
    ASSERT_TRUE(shot) << ReadAll(folder.Path() / "err");
    EXPECT_TRUE(LooksDrawn(Summarize(*shot)));
    const Region west{0, 0, 200, 1280};
    const Region east{520, 0, 200, 1280};
    const double westGrass = static_cast<double>(CountDominant(*shot, west, Channel::Green)) / (200.0 * 1280.0);
    const double eastGrass = static_cast<double>(CountDominant(*shot, east, Channel::Green)) / (200.0 * 1280.0);
    EXPECT_LT(westGrass, 0.6) << "the wall covers the west";
    EXPECT_GT(eastGrass, 0.8) << "open grass to the east";
}

// A rewarded advertisement takes the whole screen on its card, over the board, until its close
// control is tapped (the script checks that the card is gone).
TEST(GameWindow, AnAdvertisementShowsOnItsCardOverTheGame) {
    TempFolder folder;
    const pid_t game = Start(folder.Path(), fmt::format("--seed 3 --data-dir data --script '{}/scenarios/window_ad_card.txt'",
                                                       EMBER_TESTS_DIR));
    ASSERT_EQ(Finish(game), 0) << ReadAll(folder.Path() / "err");
    const std::optional<Image> card = LoadPng(folder.Path() / "ad_card.png");
    ASSERT_TRUE(card) << ReadAll(folder.Path() / "err");
    const Region art{120, 400, 480, 200};  // the upper part of the card's picture, above its caption
    EXPECT_GT(CountDominant(*card, art, Channel::Red), 480u * 200u * 9 / 10) << "the card's picture shows";
    EXPECT_EQ(CountDominant(*card, {0, 1100, 720, 180}, Channel::Green), 0u) << "the grass is covered";
}

// Writes the save file of scenario NAME (NAME.save.json) into `folder`'s data folder.
void WriteScenarioSave(const std::filesystem::path& folder, const std::string& name) {
    std::filesystem::create_directories(folder / "data");
    const std::string command = fmt::format("cd '{}' && '{}' save write data/SaveData.dat < '{}/scenarios/{}.save.json' >/dev/null",
                                            folder.string(), EMBER_BINARY, EMBER_TESTS_DIR, name);
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// The lobby with its HUD on level 2: the buy buttons in their colours and the fight button above
// the banner, which covers the grass along the bottom edge.
TEST(GameWindow, TheLobbyShowsItsHudWithTheBannerBelowTheButtons) {
    TempFolder folder;
    WriteScenarioSave(folder.Path(), "window_lobby");
    const pid_t game = Start(folder.Path(), fmt::format("--seed 3 --data-dir data --script '{}/scenarios/window_lobby.txt'",
                                                       EMBER_TESTS_DIR));
    ASSERT_EQ(Finish(game), 0) << ReadAll(folder.Path() / "err");
    const std::optional<Image> shot = LoadPng(folder.Path() / "lobby.png");
    ASSERT_TRUE(shot) << ReadAll(folder.Path() / "err");
    const ColourSummary summary = Summarize(*shot);
    EXPECT_TRUE(LooksDrawn(summary)) << summary.distinctColours << " colours, the largest covers " << summary.largestShare;
    const Region dragonButton{70, 950, 240, 50}, monsterButton{410, 950, 240, 50}, fightButton{200, 1120, 320, 30};
    EXPECT_GT(CountDominant(*shot, dragonButton, Channel::Red), 240u * 50u / 2) << "the dragon button shows";
    EXPECT_GT(CountDominant(*shot, monsterButton, Channel::Green), 240u * 50u / 2) << "the monster button shows";
    EXPECT_GT(CountDominant(*shot, fightButton, Channel::Green), 320u * 30u / 2) << "the fight button shows";
    EXPECT_EQ(CountDominant(*shot, {0, 1190, 720, 90}, Channel::Green), 0u) << "the banner covers the bottom edge";
}

// The chest panel and the resurrect offer each darken the arena, with their green advertisement
// button across the middle of the screen.
TEST(GameWindow, TheChestPanelAndTheResurrectOfferShowOverTheArena) {
    struct Case {
        const char* script;
        const char* save;
        const char* picture;
    };
    for (const Case& c : {Case{"window_chest", "battle_chest", "chest_panel.png"},
                          Case{"window_resurrect", "battle_lost", "resurrect_offer.png"}}) {
        SCOPED_TRACE(c.script);
        TempFolder folder;
        WriteScenarioSave(folder.Path(), c.save);
        const pid_t game = Start(folder.Path(), fmt::format("--seed 3 --data-dir data --script '{}/scenarios/{}.txt'",
                                                           EMBER_TESTS_DIR, c.script));
        ASSERT_EQ(Finish(game), 0) << ReadAll(folder.Path() / "err");
        const std::optional<Image> shot = LoadPng(folder.Path() / c.picture);
        ASSERT_TRUE(shot) << ReadAll(folder.Path() / "err");
        const ColourSummary summary = Summarize(*shot);
        EXPECT_TRUE(LooksDrawn(summary)) << summary.distinctColours << " colours, the largest covers " << summary.largestShare;
        EXPECT_LT(CountDominant(*shot, {0, 1100, 720, 180}, Channel::Green), 720u * 180u / 5) << "the arena is darkened";
        EXPECT_GT(CountDominant(*shot, {180, 800, 360, 60}, Channel::Green), 360u * 60u / 2) << "the advertisement button shows";
    }
}

// The collection in the window: the new card's popup with its green "Get it!" over a darkened
// lobby, the two tabs each lit in its own colour while it shows, and a card opened from the
// collection.
TEST(GameWindow, TheCollectionAndTheCardPopupShowOverTheLobby) {
    TempFolder folder;
    WriteScenarioSave(folder.Path(), "collection_new_card");
    const pid_t game = Start(folder.Path(), fmt::format("--seed 3 --data-dir data --script '{}/scenarios/window_collection.txt'",
                                                       EMBER_TESTS_DIR));
    ASSERT_EQ(Finish(game), 0) << ReadAll(folder.Path() / "err");
    std::map<std::string, Image> shots;
    for (const char* name : {"card_new", "collection_dragons", "collection_monsters", "card_info"}) {
        std::optional<Image> shot = LoadPng(folder.Path() / (std::string(name) + ".png"));
        ASSERT_TRUE(shot) << name << ": " << ReadAll(folder.Path() / "err");
        const ColourSummary summary = Summarize(*shot);
        EXPECT_TRUE(LooksDrawn(summary)) << name << ": " << summary.distinctColours << " colours, the largest covers " << summary.largestShare;
        shots.emplace(name, std::move(*shot));
    }
    const Region button{220, 1030, 280, 50}, dragonsTab{80, 160, 240, 50}, monstersTab{400, 160, 240, 50};
    EXPECT_GT(CountDominant(shots.at("card_new"), button, Channel::Green), 280u * 50u / 2) << "the popup's button shows";
    EXPECT_GT(CountDominant(shots.at("collection_dragons"), dragonsTab, Channel::Red), 240u * 50u / 3) << "the dragons tab is lit";
    EXPECT_EQ(CountDominant(shots.at("collection_dragons"), monstersTab, Channel::Blue), 0u);
    EXPECT_GT(CountDominant(shots.at("collection_monsters"), monstersTab, Channel::Blue), 240u * 50u / 3) << "the monsters tab is lit";
    EXPECT_EQ(CountDominant(shots.at("collection_monsters"), dragonsTab, Channel::Red), 0u);
    // The cards differ between the tabs: dragons and monsters, not the same grid twice.
    EXPECT_GT(ChangedShare(shots.at("collection_dragons"), shots.at("collection_monsters"), {30, 290, 660, 700}).value_or(0.0), 0.2);
}

// A screenshot the game cannot write fails the script, and its message names the file once.
TEST(GameWindow, AScreenshotThatCannotBeWrittenNamesItsFileOnce) {
    TempFolder folder;
    std::ofstream(folder.Path() / "blocker") << "a file where the folder should be";
    std::ofstream(folder.Path() / "shot.txt") << "frames 2\nscreenshot blocker/shot.png\n";
    const pid_t game = Start(folder.Path(), "--seed 3 --data-dir data --script shot.txt");
    EXPECT_EQ(Finish(game), 2);
    const std::string err = ReadAll(folder.Path() / "err");
    const std::size_t first = err.find("blocker/shot.png");
    ASSERT_NE(first, std::string::npos) << err;
    EXPECT_EQ(err.find("blocker/shot.png", first + 1), std::string::npos) << err;
    EXPECT_NE(err.find("line 2: screenshot blocker/shot.png: cannot create its folder"), std::string::npos) << err;
}

TEST(GameWindow, ClosingTheWindowWritesNothing) {
    TempFolder folder;
    const std::filesystem::path data = folder.Path() / "data";
    const pid_t game = Start(folder.Path(), "--seed 3 --data-dir data");
    ASSERT_GT(game, 0);  // kill(-1) would reach every process we may signal
    // Until the game scene is up, as its log tells, however long a busy machine takes for it (the
    // test's own time limit ends a game that never gets there).
    while (ReadAll(data / "emberclash.log").find("scene Game shown") == std::string::npos) {
        if (waitpid(game, nullptr, WNOHANG) != 0) FAIL() << "the game ended with no game scene: " << ReadAll(folder.Path() / "err");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const auto before = Contents(data);
    kill(game, SIGTERM);  // what the window system's close button amounts to: SDL turns it into a quit
    EXPECT_EQ(Finish(game), 0) << ReadAll(folder.Path() / "err");
    EXPECT_EQ(Contents(data), before);
    EXPECT_EQ(ReadAll(data / "emberclash.log").find("Game data saved"), std::string::npos);
}

// A data folder that cannot be used stops the game, but only once the player has had the reason
// in front of them: the message waits in a window (the desktop's box, or ours where that fails)
// until it is closed, and the game then ends with status 2.
TEST(GameWindow, AnUnusableDataFolderIsToldInAWindowThatWaitsForThePlayer) {
    TempFolder folder;
    std::ofstream(folder.Path() / "blocker") << "a file where the data folder's parent should be";
    const pid_t game = Start(folder.Path(), "--seed 3 --data-dir blocker/data");
    ASSERT_GT(game, 0);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ASSERT_EQ(waitpid(game, nullptr, WNOHANG), 0) << "it left without waiting: " << ReadAll(folder.Path() / "err");
    kill(game, SIGTERM);  // what closing the message's window amounts to
    int raw = 0;
    pid_t ended = 0;
    for (int tenth = 0; tenth < 200 && ended == 0; ++tenth) {
        ended = waitpid(game, &raw, WNOHANG);
        if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (ended == 0) {
        kill(game, SIGKILL);
        waitpid(game, &raw, 0);
        FAIL() << "the message did not close: " << ReadAll(folder.Path() / "err");
    }
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 2) << ReadAll(folder.Path() / "err");
    EXPECT_NE(ReadAll(folder.Path() / "err").find("Cannot use the data folder"), std::string::npos);
}

}  // namespace
}  // namespace ember::testing
