// The .NET runtime's own reader is the final judge of our writer: every file we write must be
// one it accepts and reads to the same record. Needs Mono (mcs and mono); skipped without it.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "core/save/save_encoder.h"
#include "core/save/save_json.h"
#include "core/save/save_test_files.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace ember::core {
namespace {

using testing::IsOnPath;
using testing::ProgramResult;
using testing::RunProgram;
using testing::TempFolder;
using Board = std::vector<std::optional<EntityData>>;

constexpr std::string_view kRuntimeLibrary = "GameScripts, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

SaveData WithBoard(Board board) {
    SaveData data = DefaultSaveData();
    data.allEntity = std::move(board);
    return data;
}

struct Case {
    std::string name;
    SaveData data;
    bool hasNullEntries = false;  // value-type arrays cannot hold them: read as classes only
};

std::vector<Case> Cases() {
    Board full;
    for (std::int32_t cell = 1; cell <= 16; ++cell) {
        full.push_back(EntityData{cell % 3 == 0 ? "MonsterLVL2" : "DragonLVL" + std::to_string(cell % 2 + 1), cell});
    }
    Board nulls(600);
    nulls[0] = EntityData{"DragonLVL1", 1};
    nulls[2] = EntityData{"DragonLVL1", 3};   // one null before
    nulls[10] = EntityData{"MonsterLVL1", 11};  // a run of 7
    nulls[300] = EntityData{"MonsterLVL1", 301};  // a run of 289; 299 more to the end
    SaveData extremes = WithBoard(Board{EntityData{"MoneyChestLVL15", 16}});
    extremes.level = std::numeric_limits<std::int32_t>::min();
    extremes.money = std::numeric_limits<std::int32_t>::max();
    SaveData noArray = DefaultSaveData();
    noArray.allEntity.reset();
    return {
        {"default", DefaultSaveData()},
        {"empty board", WithBoard({})},
        {"no array", noArray},
        {"16 units with repeated names", WithBoard(full)},
        {"null entries and runs", WithBoard(nulls), true},
        {"a null name", WithBoard(Board{EntityData{"DragonLVL1", 1}, EntityData{std::nullopt, 2}})},
        {"long and multi-byte names",
         WithBoard(Board{EntityData{"Dragon" + std::string(200, '_') + "LVL1", 1}, EntityData{"Drache\xC3\x84LVL2", 2},
                         EntityData{"\xE9\xBE\x8DLVL3", 3}, EntityData{"\xF0\x9F\x90\x89LVL4", 4}})},
        {"extreme values", extremes},
    };
}

TEST(DotNetReference, TheRuntimeReadsEveryFileOurWriterProducesToTheSameRecord) {
    if (!IsOnPath("mcs") || !IsOnPath("mono")) {
        GTEST_SKIP() << "mcs or mono is missing (apt-get install mono-mcs mono-runtime); the runtime check did not run";
    }
    TempFolder folder("emberclash-dotnet");
    // Our reader, built twice: with the save types as classes and as value types.
    const std::string source = std::string(EMBER_TESTS_DIR) + "/core/save/dotnet/save_reader.cs";
    const auto build = [&](const std::string& flavour, const std::vector<std::string>& defines) {
        std::filesystem::create_directories(folder / flavour);
        const std::string program = (folder / flavour / "GameScripts.exe").string();
        std::vector<std::string> argv = {"mcs", "-nologo", "-warnaserror+", "-out:" + program};
        argv.insert(argv.end(), defines.begin(), defines.end());
        argv.push_back(source);
        const ProgramResult built = RunProgram(argv);
        EXPECT_EQ(built.exitCode, 0) << built.out << built.err;
        return program;
    };
    const std::string asClasses = build("classes", {});
    const std::string asValues = build("values", {"-define:VALUE_TYPES"});
    ASSERT_FALSE(HasFailure());

    const auto check = [&](const std::string& label, const SaveData& data, std::string_view library,
                           const std::string& reader, const std::vector<std::string>& options) {
        const auto file = folder / "written.dat";
        test::WriteBytes(file, EncodeSaveData(data, library));
        std::vector<std::string> argv = {"mono", reader};
        argv.insert(argv.end(), options.begin(), options.end());
        argv.push_back(file.string());
        const ProgramResult read = RunProgram(argv);
        ASSERT_EQ(read.exitCode, 0) << label << ": " << read.err;
        EXPECT_EQ(nlohmann::json::parse(read.out), nlohmann::json::parse(SaveDataToJsonText(data))) << label;
    };
    for (const Case& c : Cases()) {
        check(c.name + ", as classes", c.data, kSaveLibraryName, asClasses, {});
        if (c.hasNullEntries) continue;
        check(c.name + ", as value types", c.data, kSaveLibraryName, asValues, {});
        // With the reader's own library name our bytes are the ones the runtime would write itself.
        check(c.name + ", as value types, byte for byte", c.data, kRuntimeLibrary, asValues, {"--canonical"});
    }
}

}  // namespace
}  // namespace ember::core
