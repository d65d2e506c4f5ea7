#include "support/run_binary.h"

#include "support/run_program.h"

namespace ember::testing {

ProgramResult RunProgram(const std::string& arguments, const std::string& input) {
    // Through the shell, so tests can write the arguments as one line with quotes.
    const auto result = testsupport::RunProgram({"/bin/sh", "-c", std::string("'") + EMBER_BINARY + "' " + arguments}, input);
    return {result.exitCode, result.out, result.err};
}

}  // namespace ember::testing
