#pragma once
// A whole scenario script, parsed up front so that a typo on the last line stops the run before
// the game starts. The `pref` lines that come before any other command are setup: the runner
// writes them before the scenes load, so the game starts as if they had always been set. A
// `pref` after another command is an ordinary command, run in its turn.
#include <filesystem>
#include <string_view>
#include <variant>
#include <vector>

#include "app/script/command.h"
#include "app/script/line_parser.h"

namespace ember::script {

struct Script {
    std::vector<Command> setupPrefs;  // Kind::Pref only, in script order
    std::vector<Command> commands;    // everything after, in script order
};

using ScriptOrError = std::variant<Script, ParseError>;

/// Lines end at '\n' (a '\r' before it is trimmed away) and are numbered from 1. Stops at the
/// first line that does not parse.
[[nodiscard]] ScriptOrError ParseScript(std::string_view source);

/// As ParseScript, for a file; an error names the file. A missing or unreadable file is an error
/// with line 0.
[[nodiscard]] ScriptOrError ParseScriptFile(const std::filesystem::path& path);

}  // namespace ember::script
