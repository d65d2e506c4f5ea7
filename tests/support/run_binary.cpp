#include "support/run_binary.h"

namespace ember::testing {

ProgramResult RunProgram(const std::string& arguments, const std::string& input) {
    // Through the shell, so tests can write the arguments as one line with quotes.
    return RunProgram(std::vector<std::string>{"/bin/sh", "-c", std::string("'") + EMBER_BINARY + "' " + arguments}, input);
}

}  // namespace ember::testing
