/*
 * Makes a uniquely named folder with mkdtemp and removes it with its contents on destruction.
 */
#include "support/temp_folder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace ember::testing {

TempFolder::TempFolder(std::string_view prefix) : TempFolder(prefix, std::filesystem::temp_directory_path()) {}

TempFolder::TempFolder(std::string_view prefix, const std::filesystem::path& base) {
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp overwrites the X's in the string's own buffer, so `pattern` holds the real path
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace ember::testing
