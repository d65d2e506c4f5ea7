#include "app/content_folder.h"

#include <system_error>
#include <vector>

#include <fmt/format.h>

// The build gives the content's place in an installation relative to the program's folder
// ("../share/games/emberclash/content"), from the same settings that install the files.
#ifndef EMBER_INSTALLED_CONTENT
#error "EMBER_INSTALLED_CONTENT: the build names the installed content's place"
#endif

namespace ember::app {
namespace {

bool IsFolder(const std::filesystem::path& path) {
    std::error_code error;
    // With an error code the call does not throw; a path that cannot be examined counts as no
    // folder.
    return std::filesystem::is_directory(path, error);
}

}  // namespace

std::filesystem::path ProgramFile(const char* argv0) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return self;
    self = std::filesystem::absolute(argv0 ? argv0 : "", error);
    return error ? std::filesystem::path(argv0 ? argv0 : "") : self;
}

std::variant<std::filesystem::path, std::string> FindContentFolder(const std::filesystem::path& chosen,
                                                                   const std::filesystem::path& programFile) {
    if (!chosen.empty()) {
        if (IsFolder(chosen)) return chosen;
        return fmt::format("the content folder {} does not exist", chosen.string());
    }
    const std::filesystem::path programFolder = programFile.parent_path();
    const std::vector<std::filesystem::path> candidates = {
        programFolder / "content",  // a build tree: the build copies the content beside the program
        (programFolder / EMBER_INSTALLED_CONTENT).lexically_normal(),  // an installation
    };
    for (const auto& folder : candidates) {
        if (IsFolder(folder)) return folder;
    }
    return fmt::format("no content folder: looked for {} and {} (--content-dir DIR names another)",
                       candidates[0].string(), candidates[1].string());
}

}  // namespace ember::app
