/*
 * Runs a program in a forked child whose standard streams are files in a temporary folder, waits
 * for it to end and reads the files back. With files instead of pipes, the parent need not drain
 * output while it waits, however much the child prints.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "support/temp_folder.h"

namespace ember::testing {

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// In the child only: wire the three standard streams to files, then become the program.
[[noreturn]] void Exec(const std::vector<std::string>& argv, const TempFolder& folder) {
    const int in = open((folder / "in").c_str(), O_RDONLY);
    const int out = open((folder / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open((folder / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // A failure here or in execvp ends the child with 127, the code a shell gives for a command it
    // cannot find.
    if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(127);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    // execvp finds the end of the arguments by this null pointer.
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

}  // namespace

ProgramResult RunProgram(const std::vector<std::string>& argv, const std::string& input) {
    TempFolder folder("emberclash-run");
    // The temporary stream closes at the end of this statement, so the input is on file before the
    // child opens it.
    std::ofstream(folder / "in", std::ios::binary) << input;
    ProgramResult result;
    const pid_t child = fork();
    if (child < 0) return result;
    if (child == 0) Exec(argv, folder);
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return result;
    }
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.out = ReadAll(folder / "out");
    result.err = ReadAll(folder / "err");
    return result;
}

bool IsOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return false;
    std::stringstream folders(path);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // An empty entry, as in the middle of "/bin::/usr/bin", is skipped.
        if (!folder.empty() && access((std::filesystem::path(folder) / name).c_str(), X_OK) == 0) return true;
    }
    return false;
}

}  // namespace ember::testing
