// Hostile and damaged save files: made by hand to probe the reader's bounds, or found by the
// fuzzer (scripts/fuzz.sh) and kept once minimised. Whatever they hold, reading one gives a
// record or an error; under the sanitizers, never a crash, an overflow or a leak.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "core/save/save_decoder.h"
#include "core/save/save_encoder.h"
#include "core/save/save_test_files.h"

namespace ember::core {
namespace {

using Kind = SaveErrorKind;

// What each kept case reads to: the kind of its error, or none for a case that reads to a record.
const std::map<std::string, std::optional<SaveErrorKind>> kExpected = {
    {"board_refers_to_root.bin", Kind::WrongType},
    {"dangling_references.bin", Kind::UndefinedId},
    {"deep_nesting.bin", Kind::TooDeep},
    {"duplicate_ids.bin", Kind::DuplicateId},
    {"element_refers_to_its_array.bin", Kind::WrongType},
    {"empty.bin", Kind::Truncated},
    {"foreign_type.bin", Kind::ForeignType},
    {"huge_array_length.bin", Kind::ArrayTooLarge},
    {"huge_dimensions.bin", Kind::ArrayTooLarge},
    {"huge_member_count.bin", Kind::TooManyMembers},
    {"huge_null_run.bin", Kind::BadValue},
    {"huge_rank.bin", Kind::BadValue},
    {"huge_string_length.bin", Kind::StringTooLong},
    {"invalid_utf8_everywhere.bin", std::nullopt},
    {"metadata_defined_later.bin", Kind::UndefinedId},
    {"metadata_refers_to_itself.bin", Kind::UndefinedId},
    {"method_call.bin", Kind::MisplacedRecord},
    {"name_refers_to_an_element.bin", Kind::WrongType},
    {"negative_lengths.bin", Kind::BadValue},
    {"no_message_end.bin", Kind::Truncated},
    {"null_runs_in_members.bin", Kind::MisplacedRecord},
    {"sparse_ids.bin", std::nullopt},
    {"string_length_prefix_too_long.bin", Kind::BadValue},
    {"truncated_class.bin", Kind::Truncated},
    {"unknown_record_type.bin", Kind::UnknownCode},
};

TEST(SaveCases, EveryKeptCaseReadsToItsRecordOrItsKindOfError) {
    const std::filesystem::path folder = std::filesystem::path(EMBER_TESTS_DIR) / "core" / "save" / "save_cases";
    for (const auto& [name, expected] : kExpected) {
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name << " is missing from " << folder;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const auto listed = kExpected.find(name);
        if (listed == kExpected.end()) {
            ADD_FAILURE() << "a new case: add what it reads to above";
            continue;
        }
        const auto result = DecodeSaveData(test::ReadBytes(entry.path()));
        if (const auto* error = std::get_if<SaveError>(&result)) {
            EXPECT_EQ(std::optional(error->kind), listed->second) << error->Text();
            EXPECT_FALSE(error->reason.empty());
        } else {
            EXPECT_EQ(listed->second, std::nullopt) << "it reads to a record";
            // A case that reads must also come through our writer unchanged.
            const auto& record = std::get<SaveData>(result);
            EXPECT_EQ(std::get<SaveData>(DecodeSaveData(EncodeSaveData(record))), record);
        }
    }
}

}  // namespace
}  // namespace ember::core
