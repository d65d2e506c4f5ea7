#pragma once
// The save file on disk: read once at start, replaced whole and durably at each save.
#include <filesystem>
#include <optional>
#include <variant>

#include "core/save/save_data.h"
#include "core/save/save_error.h"

namespace ember::core {

struct SaveFileMissing {};

using SaveFileRead = std::variant<SaveData, SaveFileMissing, SaveError>;

/// The record in the file at `path`; SaveFileMissing when there is no file. An unreadable or
/// damaged file, or one larger than kMaxSaveFileBytes, is an error whose `where` starts with the
/// path ("/data/SaveData.dat, byte 209").
[[nodiscard]] SaveFileRead ReadSaveFile(const std::filesystem::path& path);

/// Encodes `data` and replaces the file at `path` with it durably (files::WriteFileDurably).
/// A record that the reader would refuse (a name or array beyond the limits of save_limits.h)
/// is not written, so a save never leaves a file that the next start cannot load. On any error
/// the old file stays as it was.
[[nodiscard]] std::optional<SaveError> WriteSaveFile(const std::filesystem::path& path, const SaveData& data);

}  // namespace ember::core
