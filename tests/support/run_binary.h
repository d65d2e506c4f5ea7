#pragma once
// Runs the program as a subprocess, for tests of its command line.
#include <string>

namespace ember::testing {

struct ProgramResult {
    int status = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

/// Runs `EMBER_BINARY arguments` through the shell, feeding `input` on standard input.
ProgramResult RunProgram(const std::string& arguments, const std::string& input = {});

}  // namespace ember::testing
