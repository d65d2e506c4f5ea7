/*
 * Checks where the program keeps its data and what it calls the files there. Path resolution is a
 * function of an override and two environment values passed in as plain strings, so its rules are
 * tested as a table without touching the real environment. Opening then creates the resolved
 * folder on disk. Both return a variant of the result or a FolderError, so each check first asks
 * which one it holds.
 */
#include "platform/files/data_folder.h"

#include <gtest/gtest.h>

#include "platform/files/temp_folder.h"

namespace ember::files {
namespace {

using ember::testing::TempFolder;
using ember::testing::WriteFile;

TEST(DataFolder, PathFollowsTheXdgRules) {
    // An empty string stands for a value that is not given. The first usable root wins, in the
    // order override, XDG_DATA_HOME, HOME.
    struct Case {
        const char* name;
        std::string overrideRoot, xdgDataHome, home;
        std::string want;  // empty: an error
    };
    const std::string cwd = std::filesystem::current_path().string();
    // The program's own folder name is added to the two environment roots but not to an override,
    // which is taken as the data folder itself. A relative environment value is skipped or
    // refused, whereas a relative override is joined to the current folder.
    const Case kCases[] = {
        {"XDG_DATA_HOME wins over HOME", "", "/data/xdg", "/home/ann", "/data/xdg/emberclash"},
        {"unset XDG_DATA_HOME falls back to HOME", "", "", "/home/ann", "/home/ann/.local/share/emberclash"},
        {"relative XDG_DATA_HOME is ignored", "", "data/xdg", "/home/ann", "/home/ann/.local/share/emberclash"},
        {"tilde is not expanded, so it is relative", "", "~/xdg", "/home/ann", "/home/ann/.local/share/emberclash"},
        {"XDG_DATA_HOME needs no HOME", "", "/data/xdg", "", "/data/xdg/emberclash"},
        {"no usable variable", "", "", "", ""},
        {"relative HOME is refused", "", "relative", "home/ann", ""},
        {"override wins over everything", "/games/ember", "/data/xdg", "/home/ann", "/games/ember"},
        {"override works without HOME", "/games/ember", "", "", "/games/ember"},
        {"relative override is made absolute", "saves", "", "", cwd + "/saves"},
    };
    for (const Case& c : kCases) {
        const auto result = ResolveDataFolderPath(c.overrideRoot, {.xdgDataHome = c.xdgDataHome, .home = c.home});
        if (c.want.empty()) {
            const auto* error = std::get_if<FolderError>(&result);
            ASSERT_NE(error, nullptr) << c.name;
            // When no root can be found, the message must point the user to the option that sets
            // one.
            EXPECT_NE(error->Message().find("--data-dir"), std::string::npos) << error->Message();
        } else {
            const auto* path = std::get_if<std::filesystem::path>(&result);
            ASSERT_NE(path, nullptr) << c.name;
            EXPECT_EQ(path->string(), c.want) << c.name;
        }
    }
}

TEST(DataFolder, OpenCreatesTheFolderWithItsParentsAndNamesItsFiles) {
    TempFolder temp;
    // Neither a nor b exists yet, so opening has to create three levels.
    const auto opened = DataFolder::Open({}, {.xdgDataHome = (temp / "a/b").string(), .home = ""});
    // The pointer leads into the variant, so `opened` must live as long as `folder` is used.
    const auto* folder = std::get_if<DataFolder>(&opened);
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->Root(), temp / "a/b/emberclash");
    EXPECT_TRUE(std::filesystem::is_directory(folder->Root()));
    EXPECT_EQ(folder->SaveFile(), folder->Root() / "SaveData.dat");
    EXPECT_EQ(folder->PreferencesFile(), folder->Root() / "prefs.sqlite3");
    EXPECT_EQ(folder->LogFile(), folder->Root() / "emberclash.log");
    EXPECT_EQ(folder->AnalyticsFile(), folder->Root() / "analytics.jsonl");
    EXPECT_EQ(folder->ScreenshotsFolder(), folder->Root() / "screenshots");

    // Opening again keeps what is there.
    WriteFile(folder->SaveFile(), "progress");
    // The override is given in full and names the same folder as before.
    const auto reopened = DataFolder::Open(temp / "a/b/emberclash");
    ASSERT_TRUE(std::holds_alternative<DataFolder>(reopened));
    EXPECT_TRUE(std::filesystem::exists(folder->SaveFile()));
}

TEST(DataFolder, OpenReportsAFolderThatCannotBeCreated) {
    TempFolder temp;
    WriteFile(temp / "file", "not a folder");
    struct Case { const char* name; std::filesystem::path root; };
    const Case kCases[] = {
        {"a file stands where the folder should be", temp / "file"},
        {"a file stands where a parent should be", temp / "file/emberclash"},
    };
    for (const Case& c : kCases) {
        const auto opened = DataFolder::Open(c.root);
        const auto* error = std::get_if<FolderError>(&opened);
        ASSERT_NE(error, nullptr) << c.name;
        // The error carries the requested root even when the obstacle is one of its parents.
        EXPECT_EQ(error->path, c.root) << c.name;
        EXPECT_FALSE(error->reason.empty()) << c.name;
        EXPECT_NE(error->Message().find(c.root.string()), std::string::npos) << error->Message();
    }
}

}  // namespace
}  // namespace ember::files
