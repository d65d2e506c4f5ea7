#pragma once
// Short fingerprints that tell whether two runs ended alike and ran on the same content.
#include <cstdint>
#include <filesystem>

#include "platform/runtime/runtime.h"

namespace ember::replay {

/// The board, the money, the level position and the save file's bytes (absent: no bytes).
[[nodiscard]] std::uint64_t StateDigest(Runtime& runtime, const std::filesystem::path& saveFile);

/// Every file under the content folder, by relative path and bytes, in path order.
[[nodiscard]] std::uint64_t ContentDigest(const std::filesystem::path& contentFolder);

}  // namespace ember::replay
