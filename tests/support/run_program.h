#pragma once
// Runs another program to its end, with a given standard input, and collects what it printed.
#include <string>
#include <vector>

namespace ember::testing {

struct ProgramResult {
    int exitCode = -1;  // -1 when it did not exit normally (a signal) or could not start
    std::string out;
    std::string err;
};

/// `argv[0]` is the program's path (or a name looked up on PATH).
ProgramResult RunProgram(const std::vector<std::string>& argv, const std::string& input = "");

/// True when `name` is an executable found on PATH.
bool IsOnPath(const std::string& name);

}  // namespace ember::testing
