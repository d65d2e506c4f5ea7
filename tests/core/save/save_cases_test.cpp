// Hostile and damaged save files: made by hand to probe the reader's bounds, or found by the
// fuzzer (scripts/fuzz.sh) and kept once minimised. Whatever they hold, reading one gives a
// record or an error; under the sanitizers, never a crash, an overflow or a leak.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/save/save_decoder.h"
#include "core/save/save_encoder.h"
#include "core/save/save_test_files.h"

namespace ember::core {
namespace {

TEST(SaveCases, EveryKeptCaseReadsToARecordOrAnError) {
    const std::filesystem::path folder = std::filesystem::path(EMBER_TESTS_DIR) / "core" / "save" / "save_cases";
    std::size_t cases = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        const auto result = DecodeSaveData(test::ReadBytes(entry.path()));
        if (const auto* error = std::get_if<SaveError>(&result)) {
            EXPECT_FALSE(error->reason.empty());
        } else {
            // A case that reads must also come through our writer unchanged.
            const auto& record = std::get<SaveData>(result);
            EXPECT_EQ(std::get<SaveData>(DecodeSaveData(EncodeSaveData(record))), record);
        }
        ++cases;
    }
    EXPECT_GE(cases, 20u) << "cases missing from " << folder;
}

}  // namespace
}  // namespace ember::core
