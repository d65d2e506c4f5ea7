/*
 * Exercises the save file on a real disk, with a temporary folder for each test. Reading has three
 * outcomes, a record, a missing file or an error, while writing returns an empty optional on
 * success and an error otherwise. The tests pin down which outcome each situation gives and that
 * the error text names the path. They also check that a refused write leaves the earlier file as
 * it was.
 */
#include "core/save/save_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <string>

#include "core/save/save_limits.h"
#include "core/save/save_test_files.h"
#include "support/temp_folder.h"

namespace ember::core {
namespace {

using testing::TempFolder;

TEST(SaveFile, NoFileReadsAsMissing) {
    TempFolder folder;
    EXPECT_TRUE(std::holds_alternative<SaveFileMissing>(ReadSaveFile(folder / "SaveData.dat")));
}

TEST(SaveFile, ReadsWhatItWrote) {
    TempFolder folder;
    const auto path = folder / "SaveData.dat";
    SaveData data = DefaultSaveData();
    data.money = 1234;
    ASSERT_EQ(WriteSaveFile(path, data), std::nullopt);
    const auto read = ReadSaveFile(path);
    ASSERT_TRUE(std::holds_alternative<SaveData>(read));
    EXPECT_EQ(std::get<SaveData>(read), data);
}

TEST(SaveFile, AnUnreadableFileIsAnErrorNamingThePath) {
    TempFolder folder;
    const auto path = folder / "SaveData.dat";
    struct Case {
        const char* name;
        std::function<void()> make;
        std::string where;
        SaveErrorKind kind;
    };
    // The size case is one byte over the limit. Only damage inside the stream fills `where`, with
    // the path and byte offset; for the others it stays empty and the path must still appear in
    // Text().
    const Case cases[] = {
        {"damaged", [&] { test::WriteBytes(path, {0x00, 0x01, 0x02}); }, path.string() + ", byte 0", SaveErrorKind::Truncated},
        {"too large", [&] { test::WriteBytes(path, std::vector<std::uint8_t>(kMaxSaveFileBytes + 1, 0)); }, "", SaveErrorKind::FileTooLarge},
        {"a folder", [&] { std::filesystem::create_directory(path); }, "", SaveErrorKind::Unreadable},
        {"a pipe, not waited on", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "", SaveErrorKind::Unreadable},
    };
    for (const Case& c : cases) {
        // Each case puts another kind of thing at the same path, and a leftover folder or pipe
        // would get in the way of the next one.
        std::filesystem::remove_all(path);
        c.make();
        // Opening a pipe for reading normally blocks until a writer appears, so a reader that
        // waited would hang the test here.
        const auto read = ReadSaveFile(path);
        const auto* error = std::get_if<SaveError>(&read);
        ASSERT_NE(error, nullptr) << c.name;
        EXPECT_EQ(error->where, c.where) << c.name;
        EXPECT_EQ(error->kind, c.kind) << c.name << ": " << error->Text();
        EXPECT_NE(error->Text().find(path.string()), std::string::npos) << c.name << ": " << error->Text();
    }
}

TEST(SaveFile, ARecordTheReaderWouldRefuseIsNotWritten) {
    TempFolder folder;
    const auto path = folder / "SaveData.dat";
    ASSERT_EQ(WriteSaveFile(path, DefaultSaveData()), std::nullopt);
    SaveData huge = DefaultSaveData();
    // One byte over the longest name the reader accepts. Written out, such a file would replace a
    // good save with one that cannot be loaded.
    huge.allEntity->at(0)->entityName = std::string(kMaxSaveStringBytes + 1, 'x');
    const auto error = WriteSaveFile(path, huge);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind, SaveErrorKind::NotSaved) << error->Text();
    EXPECT_EQ(std::get<SaveData>(ReadSaveFile(path)), DefaultSaveData());
}

TEST(SaveFile, AWriteFailureComesBackAsAnError) {
    TempFolder folder;
    // A plain file stands where the folder should be, so the system refuses the path whatever
    // rights the test runs with.
    std::ofstream(folder / "plain") << "x";
    const auto error = WriteSaveFile(folder / "plain" / "SaveData.dat", DefaultSaveData());
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind, SaveErrorKind::NotSaved) << error->Text();
    EXPECT_NE(error->Text().find("Not a directory"), std::string::npos) << "the system's own words: " << error->Text();
}

}  // namespace
}  // namespace ember::core
