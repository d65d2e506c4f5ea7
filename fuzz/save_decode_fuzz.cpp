// Feeds arbitrary bytes to the save file reader. Besides the sanitizers' own checks (no crash,
// no overflow, no leak, no undefined behaviour), a file that reads must also survive the round
// trip: written again by our writer it reads back to the same record, and it prints as JSON.
// What the direct reader takes, the general reader must read to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/save/save_decoder.h"
#include "core/save/save_direct_reader.h"
#include "core/save/save_encoder.h"
#include "core/save/save_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ember::core;
    const auto bytes = std::span(data, size);
    const auto decoded = DecodeSaveDataThroughGraph(bytes);
    const auto* record = std::get_if<SaveData>(&decoded);
    if (const auto direct = ReadDirectSaveStream(bytes); direct && (record == nullptr || !(*direct == *record))) std::abort();
    if (record == nullptr) return 0;
    const auto again = DecodeSaveData(EncodeSaveData(*record));
    const auto* same = std::get_if<SaveData>(&again);
    if (same == nullptr || !(*same == *record)) std::abort();
    if (SaveDataToJsonText(*record).empty()) std::abort();
    return 0;
}
