#pragma once
// Replacing a file so that a crash, a full disk or a power cut never leaves it half written.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace ember::files {

/// Replaces the file at `path` with `bytes`, durably: the bytes go to a new temporary file in
/// the same folder, which is flushed to the disk and then renamed over `path`; the folder is
/// flushed last so that the rename itself survives a power cut. After a crash the path holds
/// either the old content or the new, never a mix. Returns nothing on success, else a sentence
/// saying what failed and why (no exceptions). A failure before the rename (no such folder, a
/// read-only folder, a full disk) leaves the old file untouched and removes the temporary file;
/// a failure to flush the folder after the rename is reported too, though the new content is
/// then in place. The new file gets the usual permissions (0666 less the umask).
/// A symbolic link is written through: the file it leads to is replaced in that file's own
/// folder and the link stays. A path (or link target) that exists and is not a regular file (a
/// folder, a device, a named pipe, a socket) is refused and left as it is.
[[nodiscard]] std::optional<std::string> WriteFileDurably(const std::filesystem::path& path,
                                                          std::span<const std::uint8_t> bytes);

/// The name of the temporary file that process `pid` writes before renaming it to `targetName`:
/// ".SaveData.dat.tmp-1234-0" (`attempt` counts names already taken). Hidden, and named after its
/// target and writer, so a leftover of a crash can be told from every other file.
[[nodiscard]] std::string TempFileName(const std::string& targetName, long pid, int attempt);

}  // namespace ember::files
