// The direct reader must read the game's own layout and agree with the general reader on every
// stream it reads; everything else it leaves alone.
#include "core/save/save_direct_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "core/save/save_decoder.h"
#include "core/save/save_encoder.h"
#include "core/save/save_json.h"
#include "core/save/save_test_files.h"

namespace ember::core {
namespace {

using Board = std::vector<std::optional<EntityData>>;

// A declined read becomes a word that no record's JSON text can equal, so comparing two Show
// results also fails when one reader gave a record and the other gave nothing.
std::string Show(const std::optional<SaveData>& data) { return data ? SaveDataToJsonText(*data) : "declined"; }

// Both overloads turn a result into text, so an optional and a variant can be compared with each
// other and a failed check prints both records in full. The "error: " prefix keeps a refusal from
// ever matching a record.
std::string Show(const std::variant<SaveData, SaveError>& result) {
    if (const auto* error = std::get_if<SaveError>(&result)) return "error: " + error->Text();
    return SaveDataToJsonText(std::get<SaveData>(result));
}

// What the direct reader makes of `bytes` is nothing, or exactly the general reader's record.
void ExpectAgreement(std::span<const std::uint8_t> bytes, const std::string& where) {
    // Declining counts as agreement here, so a reader that took nothing would pass. Tests that
    // need the direct way to be taken must check has_value() themselves.
    const auto direct = ReadDirectSaveStream(bytes);
    if (!direct) return;
    // If the general reader refuses bytes the direct reader took, the right side starts with
    // "error: " and the check fails.
    EXPECT_EQ(Show(direct), Show(DecodeSaveDataThroughGraph(bytes))) << where;
}

SaveData WithBoard(Board board) {
    SaveData data = DefaultSaveData();
    data.allEntity = std::move(board);
    return data;
}

// Sixteen units under ten different names, so six of them repeat an earlier one. Cell 6 gives
// MonsterLVL2 (6 % 3 is 0, 6 % 5 + 1 is 2) and cell 7 gives DragonLVL3.
SaveData FullBoard() {
    Board board;
    for (std::int32_t cell = 1; cell <= 16; ++cell) {
        board.push_back(EntityData{(cell % 3 == 0 ? "MonsterLVL" : "DragonLVL") + std::to_string(cell % 5 + 1), cell});
    }
    SaveData data = WithBoard(board);
    // A negative balance puts set high bits into the number, which shows a wrong sign or byte
    // order that a small positive value could hide.
    data.money = -98765;
    return data;
}

TEST(SaveDirectReader, ReadsEveryRecordOurWriterProducesAsTheGeneralReaderDoes) {
    // All 700 slots start as null. The units at 0, 2, 10 and 400 leave runs of 1, 7, 389 and 299
    // nulls, which covers a single null, a run whose count fits one byte and runs whose count does
    // not.
    Board runs(700);
    runs[0] = EntityData{"DragonLVL1", 1};
    runs[2] = EntityData{"DragonLVL1", 3};    // a single null before
    runs[10] = EntityData{"MonsterLVL1", 11};  // a short run
    runs[400] = EntityData{"MonsterLVL1", 401};  // a long run, and another to the end
    SaveData noArray = DefaultSaveData();
    noArray.allEntity.reset();
    struct Case {
        std::string name;
        SaveData data;
    };
    const Case cases[] = {
        {"new game", DefaultSaveData()},
        {"no array", noArray},
        {"empty board", WithBoard({})},
        {"full board with repeated names", FullBoard()},
        {"null runs of every length", WithBoard(runs)},
        {"a null name and an empty one", WithBoard({EntityData{std::nullopt, 1}, EntityData{"", 2}, EntityData{"", 3}})},
        {"a name of 127 bytes", WithBoard({EntityData{std::string(127, 'x'), 1}})},
        {"multi-byte and broken UTF-8", WithBoard({EntityData{"Drache\xC3\x84LVL2", 1}, EntityData{"bad\xFF\xC3", 2}})},
    };
    for (const auto& [name, data] : cases) {
        // The library name is stored near the start of the stream and shifts all that follows, so
        // the reader may rely neither on the game's own name nor on fixed offsets.
        for (const std::string_view library : {kSaveLibraryName, std::string_view("GameScripts")}) {
            const auto bytes = EncodeSaveData(data, library);
            const auto direct = ReadDirectSaveStream(bytes);
            // Declining is a failure here, unlike in ExpectAgreement: the direct reader has to
            // take each of these layouts.
            ASSERT_TRUE(direct.has_value()) << name;
            EXPECT_EQ(Show(direct), Show(DecodeSaveDataThroughGraph(bytes))) << name;
            // The public entry point must give the same record as the general reader called
            // directly, whichever way it chooses inside.
            EXPECT_EQ(Show(direct), Show(DecodeSaveData(bytes))) << name;
        }
    }
}

TEST(SaveDirectReader, LeavesWhatItDoesNotTakeToTheGeneralReader) {
    Board manyNames;
    for (std::int32_t cell = 1; cell <= 40; ++cell) manyNames.push_back(EntityData{"Unit" + std::to_string(cell), cell});
    struct Case {
        std::string name;
        SaveData data;
    };
    // The format stores a string's length seven bits to a byte, so 127 is the last length that
    // fits one byte and 128 needs two. The other two cases pass the limits on different names and
    // on board length.
    const Case cases[] = {
        {"a name of 128 bytes", WithBoard({EntityData{std::string(128, 'x'), 1}})},
        {"more different names than it keeps", WithBoard(manyNames)},
        {"a board longer than it reads", WithBoard(Board(kMostDirectEntries + 1))},
    };
    for (const auto& [name, data] : cases) {
        const auto bytes = EncodeSaveData(data);
        EXPECT_FALSE(ReadDirectSaveStream(bytes).has_value()) << name;
        // The expected text comes from the record that was encoded, not from another reader, so
        // this proves that declining costs the player nothing.
        EXPECT_EQ(Show(DecodeSaveData(bytes)), SaveDataToJsonText(data)) << name;
    }
}

// The runtime writes the game's value types in our layout: those files take the direct way.
TEST(SaveDirectReader, ReadsTheRuntimesValueTypeFilesAndAgreesOnEveryFixtureAndCase) {
    // Counts the files that had to be read directly, because the loop would also pass if the
    // folder held none of them.
    int direct = 0;
    for (const auto& file : test::SaveFixtureFiles()) {
        const auto bytes = test::ReadBytes(file);
        ExpectAgreement(bytes, file.filename().string());
        const bool isValueTypeFile = file.filename().string().starts_with("struct_");
        // The long-name file is held only to agreement; the direct reader may decline it.
        if (isValueTypeFile && file.filename() != "struct_longname.dat") {
            EXPECT_TRUE(ReadDirectSaveStream(bytes).has_value()) << file.filename();
            ++direct;
        }
    }
    EXPECT_GT(direct, 0) << "no value-type fixtures found in " << test::SaveFixtureFolder();
    // These cases may be declined as well; what matters is that a direct read never differs from
    // the general one.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(EMBER_TESTS_DIR) + "/core/save/save_cases")) {
        ExpectAgreement(test::ReadBytes(entry.path()), entry.path().filename().string());
    }
}

// Every byte of a full board changed, and every truncation: whatever the direct reader still
// reads, the general reader must read to the same record.
TEST(SaveDirectReader, AgreesWithTheGeneralReaderOnEveryDamagedCopy) {
    const auto good = EncodeSaveData(FullBoard());
    constexpr std::array<int, 4> kChanges = {1, -1, 0x80, 0xFF};
    for (std::size_t at = 0; at < good.size(); ++at) {
        for (const int change : kChanges) {
            // Each change starts from a fresh copy, so exactly one byte differs from the good
            // stream.
            auto bytes = good;
            // The sum is an int and the cast keeps its low eight bits, so 0xFF + 1 becomes 0x00
            // and 0x00 - 1 becomes 0xFF. Adding 0x80 flips just the top bit.
            bytes[at] = static_cast<std::uint8_t>(bytes[at] + change);
            ExpectAgreement(bytes, "byte " + std::to_string(at) + " changed by " + std::to_string(change));
        }
        // The cut keeps the first `at` bytes, from none up to all but the last. Agreement is not
        // enough here: a stream without its end must be declined.
        const std::span<const std::uint8_t> cut(good.data(), at);
        EXPECT_FALSE(ReadDirectSaveStream(cut).has_value()) << "cut at " << at;
    }
}

}  // namespace
}  // namespace ember::core
