/*
 * Checks a file write that either replaces the whole file or leaves the old one alone, with no
 * temporary file behind. Success is an empty optional and failure a text, so the checks look for
 * nullopt or for a part of the message. Each way to fail is set up for real in a temporary folder:
 * wrong kinds of file, links, a size limit and missing permissions. After the write the checks
 * read the content back and list the folder, because the list would show a forgotten temporary
 * file.
 */
#include "platform/files/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace ember::files {
namespace {

using testing::TempFolder;

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string,
// so the folder listing has to show that an empty file exists.
std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sorted, because directory_iterator promises no order. Names that start with a dot are listed
// too.
std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(WriteFileDurably, CreatesThenReplacesTheFileAndLeavesNothingElse) {
    TempFolder folder;
    const auto path = folder / "SaveData.dat";
    EXPECT_EQ(WriteFileDurably(path, Bytes("first")), std::nullopt);
    EXPECT_EQ(Contents(path), "first");
    EXPECT_EQ(WriteFileDurably(path, Bytes("second, longer")), std::nullopt);
    EXPECT_EQ(Contents(path), "second, longer");
    // Writing no bytes is a valid write: it empties the file rather than removing it or keeping
    // the old text.
    EXPECT_EQ(WriteFileDurably(path, Bytes("")), std::nullopt);
    EXPECT_EQ(Contents(path), "");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"SaveData.dat"});
}

TEST(WriteFileDurably, AFailureSaysWhyAndLeavesTheOldFileAndNoTemporaryFile) {
    TempFolder folder;
    std::ofstream(folder / "plain") << "not a folder";
    std::filesystem::create_directories(folder / "SaveData.dat" / "inside");  // a folder where the file should be
    struct Case {
        std::filesystem::path path;
        std::string reason;
    };
    // A missing parent folder is reported and not created. The first case fails because a parent
    // is a plain file, the last because the target itself is a folder.
    const Case cases[] = {
        {folder / "plain" / "SaveData.dat", "cannot create a temporary file in " + (folder / "plain").string() + ": Not a directory"},
        {folder / "missing" / "SaveData.dat", "No such file or directory"},
        {folder / "SaveData.dat", (folder / "SaveData.dat").string() + " is a folder: it is left as it is"},
    };
    for (const Case& c : cases) {
        const auto error = WriteFileDurably(c.path, Bytes("new"));
        ASSERT_TRUE(error.has_value()) << c.path;
        // Only part of the text is compared, so the message may say more around the reason.
        EXPECT_NE(error->find(c.reason), std::string::npos) << *error;
    }
    EXPECT_EQ(Contents(folder / "plain"), "not a folder");
    EXPECT_TRUE(std::filesystem::exists(folder / "SaveData.dat" / "inside"));
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"SaveData.dat", "plain"}));
}

// symlink_status looks at the link itself, so a link that dangles or loops still counts as one.
bool IsLink(const std::filesystem::path& path) { return std::filesystem::is_symlink(std::filesystem::symlink_status(path)); }

TEST(WriteFileDurably, WhatIsNoRegularFileIsRefusedAndLeftAsItIs) {
    TempFolder folder;
    namespace fs = std::filesystem;
    // Opening a pipe for writing normally waits for a reader, so a write that did not check the
    // kind first could hang here.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    fs::create_directory(folder / "folder");
    fs::create_symlink(folder / "pipe", folder / "to-pipe");
    fs::create_symlink("/dev/null", folder / "to-device");
    fs::create_symlink("to-device", folder / "to-link-to-device");
    // This link points to itself, so following it has no end; the writer has to stop after a fixed
    // number of steps.
    fs::create_symlink("loop", folder / "loop");
    struct Case {
        const char* name;
        std::string reason;
    };
    // For a link, the message names both the final target and the link the caller passed, even
    // when another link lies between them.
    const Case cases[] = {
        {"pipe", " is a named pipe: it is left as it is"},
        {"folder", " is a folder: it is left as it is"},
        {"to-pipe", "pipe (the target of " + (folder / "to-pipe").string() + ") is a named pipe"},
        {"to-device", "/dev/null (the target of " + (folder / "to-device").string() + ") is a character device"},
        {"to-link-to-device", "/dev/null (the target of " + (folder / "to-link-to-device").string() + ") is a character device"},
        {"loop", "leads through more than 40 symbolic links"},
    };
    for (const Case& c : cases) {
        const auto error = WriteFileDurably(folder / c.name, Bytes("new"));
        ASSERT_TRUE(error.has_value()) << c.name;
        EXPECT_NE(error->find(c.reason), std::string::npos) << *error;
    }
    EXPECT_TRUE(fs::is_fifo(folder / "pipe"));
    EXPECT_TRUE(fs::is_directory(folder / "folder"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    for (const char* link : {"to-pipe", "to-device", "to-link-to-device", "loop"}) EXPECT_TRUE(IsLink(folder / link)) << link;
    EXPECT_EQ(Names(folder.Path()),
              (std::vector<std::string>{"folder", "loop", "pipe", "to-device", "to-link-to-device", "to-pipe"}));
}

TEST(WriteFileDurably, ALinkIsWrittenThroughAndStays) {
    TempFolder folder;
    namespace fs = std::filesystem;
    fs::create_directory(folder / "game");
    fs::create_directory(folder / "elsewhere");
    std::ofstream(folder / "elsewhere" / "real.dat") << "old";
    fs::create_symlink("../elsewhere/real.dat", folder / "game" / "SaveData.dat");  // relative to the link's folder
    // A chain of two links: chain.dat leads to SaveData.dat, which leads to real.dat. The write
    // must reach the last one.
    fs::create_symlink(folder / "game" / "SaveData.dat", folder / "chain.dat");
    // The target does not exist yet but its folder does, so the write creates the target.
    fs::create_symlink("../elsewhere/not-yet.dat", folder / "game" / "dangling.dat");

    EXPECT_EQ(WriteFileDurably(folder / "game" / "SaveData.dat", Bytes("new")), std::nullopt);
    EXPECT_EQ(Contents(folder / "elsewhere" / "real.dat"), "new");
    EXPECT_EQ(WriteFileDurably(folder / "chain.dat", Bytes("newer")), std::nullopt);
    EXPECT_EQ(Contents(folder / "elsewhere" / "real.dat"), "newer");
    EXPECT_EQ(WriteFileDurably(folder / "game" / "dangling.dat", Bytes("first")), std::nullopt);
    EXPECT_EQ(Contents(folder / "elsewhere" / "not-yet.dat"), "first");

    // Renaming a new file onto the link's own path would put a regular file in its place, so each
    // link is checked after the writes.
    for (const auto& link : {folder / "game" / "SaveData.dat", folder / "chain.dat", folder / "game" / "dangling.dat"}) {
        EXPECT_TRUE(IsLink(link)) << link;
    }
    EXPECT_EQ(Names(folder / "elsewhere"), (std::vector<std::string>{"not-yet.dat", "real.dat"})) << "no temporary file";
    EXPECT_EQ(Names(folder / "game"), (std::vector<std::string>{"SaveData.dat", "dangling.dat"}));
}

// Lowers the limit on the size of files this process may write, as a full disk would, and puts
// everything back at the end of the scope. Works for root too, unlike folder permissions.
class FileSizeLimit {
public:
    // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the soft
    // one again without special rights.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);  // else the kernel stops the process instead of failing the write
        rlimit lowered = old_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldHandler_);
    }
    // A copy would restore the saved limit and handler a second time, perhaps while another limit
    // is in force.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    sighandler_t oldHandler_{};
};

TEST(WriteFileDurably, ADiskThatTakesNoMoreLeavesTheOldFile) {
    TempFolder folder;
    const auto path = folder / "SaveData.dat";
    ASSERT_EQ(WriteFileDurably(path, Bytes("old content")), std::nullopt);
    std::optional<std::string> error;
    {
        FileSizeLimit limit(1000);
        // The kernel takes at most 1000 of the 4096 bytes and then refuses with EFBIG, whose text
        // is "File too large". The write thus fails partway, not at the start.
        error = WriteFileDurably(path, std::vector<std::uint8_t>(4096, 'x'));
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("cannot write"), std::string::npos) << *error;
    EXPECT_NE(error->find("File too large"), std::string::npos) << *error;
    EXPECT_EQ(Contents(path), "old content");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"SaveData.dat"});
}

constexpr uid_t kNobody = 65534;
constexpr std::string_view kCannotDropPrivileges = "cannot drop privileges";

// Runs `write` in a child process without root's rights (root ignores folder permissions), and
// returns its error text, or "ok", or why the child could not run.
std::string WriteWithoutPrivileges(const std::function<std::optional<std::string>()>& write) {
    int channel[2];
    // The child's memory is a copy, so its result can reach the parent only through this pipe.
    if (pipe(channel) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // The order matters: after setuid the process may no longer change its groups. Exit code 3
        // tells the parent that this step failed; a child that is not root skips it.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(3);
        const std::string result = write().value_or("ok");
        const ssize_t ignored = ::write(channel[1], result.data(), result.size());
        (void)ignored;
        // _exit skips the exit handlers and buffered output that the child inherited from the test
        // program.
        _exit(0);
    }
    // The parent must close its own write end, or the read loop below would wait forever for an
    // end of file.
    close(channel[1]);
    std::string result;
    char buffer[256];
    // Read to the end before waiting: a child blocked on a full pipe would never exit.
    for (ssize_t count; (count = read(channel[0], buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<std::size_t>(count));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3) return std::string(kCannotDropPrivileges);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child failed to run";
    return result;
}

TEST(WriteFileDurably, AReadOnlyFolderIsRefusedAndTheOldFileStays) {
    TempFolder folder;
    const auto path = folder / "SaveData.dat";
    ASSERT_EQ(WriteFileDurably(path, Bytes("old")), std::nullopt);
    namespace fs = std::filesystem;
    // Read and execute without write: the file can still be reached, but no entry can be created
    // or renamed in the folder.
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const std::string error = WriteWithoutPrivileges([&] { return WriteFileDurably(path, Bytes("new")); });
    // Write permission comes back before any check can leave the test, so that the folder's
    // contents can be deleted again.
    fs::permissions(folder.Path(), fs::perms::owner_all);
    if (error == kCannotDropPrivileges) GTEST_SKIP() << "root cannot become another user here, and root ignores folder permissions";
    EXPECT_NE(error.find("cannot create a temporary file in " + folder.Path().string() + ": Permission denied"),
              std::string::npos)
        << error;
    EXPECT_EQ(Contents(path), "old");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"SaveData.dat"});
}

}  // namespace
}  // namespace ember::files
