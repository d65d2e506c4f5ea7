#pragma once
// Finds the game's content files (units.json and the rest) at run time: beside the program in a
// build tree, or where an installation put them. Nothing of the source tree is compiled in, so a
// copied or installed program finds its own.
#include <filesystem>
#include <string>
#include <variant>

namespace ember::app {

/// The running program's own file: /proc/self/exe, else `argv0` made absolute.
std::filesystem::path ProgramFile(const char* argv0);

/// `chosen` (from --content-dir) unless it is empty, else the first folder that exists of
/// `<program dir>/content` and, installed, `<program dir>/../share/games/emberclash/content`. The
/// error says where it looked.
std::variant<std::filesystem::path, std::string> FindContentFolder(const std::filesystem::path& chosen,
                                                                   const std::filesystem::path& programFile);

}  // namespace ember::app
