#pragma once
// Runs the program as a subprocess, for tests of its command line.
#include <string>

#include "support/run_program.h"

namespace ember::testing {

/// Runs `EMBER_BINARY arguments` through the shell, feeding `input` on standard input.
ProgramResult RunProgram(const std::string& arguments, const std::string& input = {});

}  // namespace ember::testing
