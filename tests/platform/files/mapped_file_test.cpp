/*
 * Checks that a MappedFile shows the same bytes as a plain read, keeps them through moves, and
 * that Open returns a MapError for what it cannot map. Files are written to a TempFolder first,
 * then opened and compared as text.
 */
#include "platform/files/mapped_file.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/files/temp_folder.h"

namespace ember::files {
namespace {

using ember::testing::ReadFile;
using ember::testing::TempFolder;
using ember::testing::WriteFile;

// Builds the string from pointer and size, so zero bytes in the file do not end it early.
std::string AsText(const MappedFile& file) { return {reinterpret_cast<const char*>(file.Bytes().data()), file.Bytes().size()}; }

TEST(MappedFile, HoldsTheSameBytesAsAPlainRead) {
    TempFolder folder;
    // The explicit length 5 keeps everything after the embedded zero; without it the string would
    // be just "a".
    const std::string small = std::string("a\0b\nc", 5);
    WriteFile(folder / "small.bin", small);
    // More than a page and not a whole number of them, as the fonts are.
    const std::filesystem::path font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    for (const std::filesystem::path& path : {folder / "small.bin", font}) {
        auto opened = MappedFile::Open(path);
        ASSERT_TRUE(std::holds_alternative<MappedFile>(opened)) << path;
        EXPECT_EQ(AsText(std::get<MappedFile>(opened)), ReadFile(path)) << path;
    }
}

TEST(MappedFile, KeepsItsBytesWhenMoved) {
    TempFolder folder;
    WriteFile(folder / "a.bin", "first");
    WriteFile(folder / "b.bin", "second");
    MappedFile a = std::get<MappedFile>(MappedFile::Open(folder / "a.bin"));
    MappedFile moved(std::move(a));
    EXPECT_EQ(AsText(moved), "first");
    // Assigns over a mapping still in use. The temporary it came from is gone by the next line, so
    // the bytes read there must belong to moved alone.
    moved = std::get<MappedFile>(MappedFile::Open(folder / "b.bin"));
    EXPECT_EQ(AsText(moved), "second");
}

TEST(MappedFile, AnEmptyFileHasNoBytes) {
    TempFolder folder;
    WriteFile(folder / "empty.bin", "");
    // An empty file counts as success, although POSIX mmap itself refuses a length of zero.
    auto opened = MappedFile::Open(folder / "empty.bin");
    ASSERT_TRUE(std::holds_alternative<MappedFile>(opened));
    EXPECT_TRUE(std::get<MappedFile>(opened).Bytes().empty());
}

TEST(MappedFile, WhatIsNoReadableFileIsAnErrorWithItsReason) {
    TempFolder folder;
    struct Case {
        std::filesystem::path path;
        std::string reason;
    };
    const Case kCases[] = {
        {folder / "missing.bin", "cannot be opened (No such file or directory)"},
        {folder.Path(), "is not a regular file"},
    };
    // Reasons are compared whole, including the system's own error text, so rewording either one
    // breaks this test.
    for (const auto& [path, reason] : kCases) {
        auto opened = MappedFile::Open(path);
        const auto* error = std::get_if<MapError>(&opened);
        ASSERT_NE(error, nullptr) << path;
        EXPECT_EQ(error->reason, reason) << path;
    }
}

}  // namespace
}  // namespace ember::files
