/*
 * Finds the save fixtures and moves whole files between disk and memory for the save tests. None
 * of the functions reports a failure, so a wrong path shows up later, in the check that uses the
 * result.
 */
#include "core/save/save_test_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace ember::core::test {

std::filesystem::path SaveFixtureFolder() { return std::filesystem::path(EMBER_TESTS_DIR) / "data" / "savedata"; }

std::vector<std::filesystem::path> SaveFixtureFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(SaveFixtureFolder())) {
        const auto& path = entry.path();
        // replace_extension changes the path it is called on, so it works on a copy and the .dat
        // path stays intact.
        if (path.extension() == ".dat" && std::filesystem::exists(std::filesystem::path(path).replace_extension(".json"))) {
            files.push_back(path);
        }
    }
    // A directory is listed in no particular order; sorting keeps runs and their messages the same
    // everywhere.
    std::sort(files.begin(), files.end());
    return files;
}

// A file that cannot be opened gives an empty vector. The stream buffer iterators copy each byte,
// including those that formatted reading would skip as white space.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    // Opening this way empties an existing file first, so nothing of a longer old one remains.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace ember::core::test
