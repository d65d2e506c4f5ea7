/*
 * Converts between a save file and its JSON text for the command line. The argument count and the
 * word after "save" pick a command, and each command returns the exit status itself. Reading,
 * parsing and writing the record are left to the core functions; the code here turns their results
 * into output or a message.
 */
#include "app/save_tool.h"

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "core/save/save_file.h"
#include "core/save/save_json.h"
#include "core/save/save_limits.h"

namespace ember::app {

namespace {

constexpr int kSuccess = 0;
constexpr int kFailure = 2;
// The JSON of a full save file: a generous multiple of the largest binary file, so that a
// mistaken pipe of a huge file is refused instead of read into memory.
constexpr std::size_t kMaxJsonBytes = 8 * core::kMaxSaveFileBytes;

int Fail(std::string_view message) {
    fmt::print(stderr, "emberclash save: {}\n", message);
    return kFailure;
}

constexpr std::string_view kUsage =
    "  emberclash save show FILE   prints the record in FILE as one line of JSON\n"
    "  emberclash save write FILE  reads a record as JSON on standard input and writes it to FILE";

int Usage() { return Fail(fmt::format("usage:\n{}", kUsage)); }

int Help() {
    fmt::print("usage:\n{}\n", kUsage);
    std::fflush(stdout);
    return kSuccess;
}

// The missing-file and error cases are ruled out first, because std::get throws when the variant
// holds something else.
int Show(const std::string& path) {
    const auto read = core::ReadSaveFile(path);
    if (std::holds_alternative<core::SaveFileMissing>(read)) return Fail(fmt::format("{}: no such file", path));
    if (const auto* error = std::get_if<core::SaveError>(&read)) return Fail(error->Text());
    fmt::print("{}\n", core::SaveDataToJsonText(std::get<core::SaveData>(read)));
    std::fflush(stdout);
    return kSuccess;
}

bool ReadStandardInput(std::string& text) {
    char buffer[64 * 1024];
    // A short last block makes read fail yet still leaves bytes to keep. For 100000 bytes, the
    // first pass takes 65536, the second fails with a count of 34464, and the third counts 0 and
    // ends the loop.
    while (std::cin.read(buffer, sizeof buffer) || std::cin.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(std::cin.gcount()));
        // Tested after every block, so the text outgrows the limit by at most one buffer; exactly
        // the limit is accepted.
        if (text.size() > kMaxJsonBytes) return false;
    }
    return true;
}

int Write(const std::string& path) {
    std::string text;
    if (!ReadStandardInput(text)) return Fail(fmt::format("standard input holds more than {} bytes", kMaxJsonBytes));
    // Parsed in full before the path is used, so bad JSON leaves an existing file as it was.
    const auto parsed = core::SaveDataFromJsonText(text);
    if (const auto* error = std::get_if<core::SaveError>(&parsed)) return Fail("standard input: " + error->Text());
    if (const auto error = core::WriteSaveFile(path, std::get<core::SaveData>(parsed))) return Fail(error->Text());
    return kSuccess;
}

}  // namespace

std::string_view SaveToolUsage() { return kUsage; }

int RunSaveTool(int argc, char** argv) {
    if (argc == 3 && (std::string_view(argv[2]) == "--help" || std::string_view(argv[2]) == "-h")) return Help();
    // Four counts the program name, "save", the command and FILE.
    if (argc != 4) return Usage();
    const std::string_view command = argv[2];
    if (command == "show") return Show(argv[3]);
    if (command == "write") return Write(argv[3]);
    return Usage();
}

}  // namespace ember::app
