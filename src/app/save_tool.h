#pragma once
// The save tool: `emberclash save show FILE` prints a save file as one line of JSON;
// `emberclash save write FILE` reads that JSON on standard input and writes the file with the
// game's own writer, durably.

#include <string_view>

namespace ember::app {

/// The tool's two commands, one line each, as `--help` and `save --help` print them.
[[nodiscard]] std::string_view SaveToolUsage();

/// Runs the tool for the program's whole command line (argv[1] is "save"). Returns the exit
/// status: 0 on success and for `save --help` (the usage on stdout); 2 for a bad file, bad JSON,
/// a failed write or a wrong command line, each with a message on stderr.
int RunSaveTool(int argc, char** argv);

}  // namespace ember::app
