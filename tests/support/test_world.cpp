/*
 * Builds a folder path from the process id and a counter, so that folders of concurrent processes
 * and within one differ, and clears leftovers before creating it.
 */
#include "support/test_world.h"

#include <atomic>
#include <unistd.h>

namespace ember::testing {

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("emberclash-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace ember::testing
