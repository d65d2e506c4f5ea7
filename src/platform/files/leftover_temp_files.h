#pragma once
// Cleaning up after a crash in the middle of a durable write (atomic_file.h): the temporary file
// it was filling stays beside its target, never renamed. Such files are harmless (the writer
// steps over taken names) but pile up, one per crash.
#include <filesystem>
#include <vector>

namespace ember::files {

/// Removes the temporary files that earlier runs left beside `target` and returns their paths;
/// a log line names each. Only regular files named exactly as WriteFileDurably names them for
/// `target` are touched, and only those of a process that no longer runs, or of this one: call it
/// at start-up, before this process writes `target`, and with the data folder's lock held.
/// A file that cannot be removed is left (and logged); nothing else in the folder is read.
std::vector<std::filesystem::path> RemoveLeftoverTempFiles(const std::filesystem::path& target);

}  // namespace ember::files
