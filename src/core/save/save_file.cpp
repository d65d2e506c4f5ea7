/*
 * Loads a save file by reading its bytes under a size limit and decoding them, and saves one by
 * encoding the record, decoding the result as a trial and then replacing the file. Each step hands
 * back a variant or an optional, and the first failure ends the call as a SaveError.
 */
#include "core/save/save_file.h"

#include <utility>

#include "core/save/save_decoder.h"
#include "core/save/save_encoder.h"
#include "core/save/save_limits.h"
#include "platform/files/atomic_file.h"
#include "platform/files/read_small_file.h"

namespace ember::core {

namespace {

SaveError InFile(const std::filesystem::path& path, SaveError error) {
    error.where = error.where.empty() ? path.string() : path.string() + ", " + error.where;
    return error;
}

}  // namespace

SaveFileRead ReadSaveFile(const std::filesystem::path& path) {
    auto read = files::ReadSmallFile(path, kMaxSaveFileBytes);
    if (std::holds_alternative<files::FileMissing>(read)) return SaveFileMissing{};
    if (auto* error = std::get_if<files::FileReadError>(&read)) {
        const SaveErrorKind kind = error->isTooLarge ? SaveErrorKind::FileTooLarge : SaveErrorKind::Unreadable;
        return SaveError{kind, "", std::move(error->reason)};
    }
    auto decoded = DecodeSaveData(std::get<std::vector<std::uint8_t>>(read));
    if (auto* error = std::get_if<SaveError>(&decoded)) return InFile(path, std::move(*error));
    return std::get<SaveData>(std::move(decoded));
}

std::optional<SaveError> WriteSaveFile(const std::filesystem::path& path, const SaveData& data) {
    const auto bytes = EncodeSaveData(data);
    // The trial decode comes before the file is touched, so a refusal leaves the disk alone.
    // `error` points into `check`, which lives until the if statement ends.
    if (auto check = DecodeSaveData(bytes); auto* error = std::get_if<SaveError>(&check)) {
        return SaveError{SaveErrorKind::NotSaved, path.string(), "not saved, the file could not be read back: " + error->Text()};
    }
    if (auto failure = files::WriteFileDurably(path, bytes)) return SaveError{SaveErrorKind::NotSaved, "", std::move(*failure)};
    return std::nullopt;
}

}  // namespace ember::core
