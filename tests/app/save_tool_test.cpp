// Runs the program itself, as a player or a developer would from a shell.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/save/save_test_files.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace ember::app {
namespace {

using testing::ProgramResult;
using testing::RunProgram;
using testing::TempFolder;

// Puts the program's path and the word save in front of the arguments and passes input as its
// standard input. The arguments travel as a list, so paths are given here without shell quotes.
ProgramResult Save(const std::vector<std::string>& args, const std::string& input = "") {
    std::vector<std::string> argv = {EMBER_BINARY, "save"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProgram(argv, input);
}

TEST(SaveTool, ShowPrintsEveryFixtureAsItsJson) {
    const auto files = core::test::SaveFixtureFiles();
    // With no fixtures the loop below would run zero times and the test would pass without
    // checking anything.
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const ProgramResult result = Save({"show", file.string()});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        // The first newline must also be the last character, so the JSON stays on one line. For
        // empty output both sides are npos, and the parse below rejects it.
        EXPECT_EQ(result.out.find('\n'), result.out.size() - 1) << "one line";
        // Parsed values are compared, so spacing and key order do not count. The path is copied
        // first because replace_extension changes the object it is called on, and file is const.
        EXPECT_EQ(nlohmann::json::parse(result.out),
                  nlohmann::json::parse(core::test::ReadText(std::filesystem::path(file).replace_extension(".json"))));
    }
}

TEST(SaveTool, WriteThenShowGivesBackTheSameRecord) {
    TempFolder folder;
    const std::string path = (folder / "SaveData.dat").string();
    const std::string json = core::test::ReadText(core::test::SaveFixtureFolder() / "class_nullelements.json");
    const ProgramResult written = Save({"write", path}, json);
    ASSERT_EQ(written.exitCode, 0) << written.err;
    EXPECT_EQ(written.out, "");
    const ProgramResult shown = Save({"show", path});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_EQ(nlohmann::json::parse(shown.out), nlohmann::json::parse(json));
}

TEST(SaveTool, BadInputIsAClearMessageAndStatusTwo) {
    TempFolder folder;
    const std::string existing = (folder / "SaveData.dat").string();
    // A valid save has to exist before the failing writes run, otherwise the last check would have
    // nothing to compare.
    ASSERT_EQ(Save({"write", existing}, core::test::ReadText(core::test::SaveFixtureFolder() / "struct_default.json")).exitCode, 0);
    std::ofstream(folder / "broken.dat") << "not a save file";
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string message;
    };
    // The writes fail at different stages: the first input is cut off inside the JSON, the second
    // is valid JSON with a string where money needs an integer, and the third path passes through
    // broken.dat, a regular file, as if it were a folder.
    const Case cases[] = {
        {{"show", (folder / "absent.dat").string()}, "", "absent.dat: no such file"},
        {{"show", (folder / "broken.dat").string()}, "", "broken.dat, byte 0: not a serialization stream"},
        {{"write", existing}, "{\"level\":", "standard input: not valid JSON"},
        {{"write", existing}, R"({"level":1,"levelLoop":1,"globalCurrentLevel":1,"money":"600","allEntity":null})",
         "standard input: money: expected an integer, found a string"},
        {{"write", (folder / "broken.dat" / "x.dat").string()},
         R"({"level":1,"levelLoop":1,"globalCurrentLevel":1,"money":6,"allEntity":null})", "Not a directory"},
        {{"show"}, "", "usage:\n  emberclash save show FILE"},
        {{"erase", existing}, "", "usage:"},
    };
    for (const Case& c : cases) {
        const ProgramResult result = Save(c.args, c.input);
        EXPECT_EQ(result.exitCode, 2) << c.message;
        EXPECT_EQ(result.out, "") << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    // The failed writes left the earlier file as it was.
    EXPECT_EQ(nlohmann::json::parse(Save({"show", existing}).out),
              nlohmann::json::parse(core::test::ReadText(core::test::SaveFixtureFolder() / "struct_default.json")));
}

TEST(SaveTool, WriteRefusesWhatIsNoRegularFileAndWritesThroughALink) {
    TempFolder folder;
    namespace fs = std::filesystem;
    // Nothing reads this pipe, so an ordinary open for writing would wait for a reader that does
    // not come.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    fs::create_symlink(folder / "pipe", folder / "to-pipe");
    fs::create_directory(folder / "folder");
    const std::string record = R"({"level":7,"levelLoop":1,"globalCurrentLevel":7,"money":6,"allEntity":null})";
    for (const char* name : {"pipe", "to-pipe", "folder"}) {
        const ProgramResult result = Save({"write", (folder / name).string()}, record);
        EXPECT_EQ(result.exitCode, 2) << name;
        EXPECT_NE(result.err.find(": it is left as it is"), std::string::npos) << result.err;
    }
    EXPECT_TRUE(fs::is_fifo(folder / "pipe"));
    // symlink_status examines the link itself, while status would follow it and report the pipe.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "to-pipe")));
    EXPECT_TRUE(fs::is_directory(folder / "folder"));

    // The target is relative, so it resolves against the link's own folder, and real.dat does not
    // exist yet. The write must therefore create the file behind a dangling link.
    fs::create_symlink("real.dat", folder / "SaveData.dat");
    ASSERT_EQ(Save({"write", (folder / "SaveData.dat").string()}, record).exitCode, 0);
    // Renaming a finished file over the given path would replace the link, and this check would
    // fail.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "SaveData.dat")));
    const ProgramResult shown = Save({"show", (folder / "real.dat").string()});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_EQ(nlohmann::json::parse(shown.out).at("level"), 7);
}

}  // namespace
}  // namespace ember::app
