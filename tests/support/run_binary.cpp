#include "support/run_binary.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/test_world.h"

namespace ember::testing {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

ProgramResult RunProgram(const std::string& arguments, const std::string& input) {
    TempFolder scratch;
    const auto in = scratch.Path() / "in";
    const auto out = scratch.Path() / "out";
    const auto err = scratch.Path() / "err";
    std::ofstream(in, std::ios::binary) << input;
    const std::string command = std::string("'") + EMBER_BINARY + "' " + arguments + " <'" + in.string() +
                                "' >'" + out.string() + "' 2>'" + err.string() + "'";
    const int raw = std::system(command.c_str());
    ProgramResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = ReadAll(out);
    result.err = ReadAll(err);
    return result;
}

}  // namespace ember::testing
