/*
 * Splits script text at newlines, hands each line to ParseLine and sorts the resulting commands
 * into setup and ordinary ones in a single pass. ParseScriptFile reads a file and runs the same
 * pass over its bytes. The first error ends the pass, and the Script built so far is dropped.
 */
#include "app/script/script.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace ember::script {
namespace {

void Add(Script& script, Command command) {
    // `commands` stays empty until the first command that is not a pref, so it doubles as the
    // end-of-setup flag: pref, wait, pref leaves one command in setupPrefs and two in `commands`.
    const bool isSetup = command.kind == Kind::Pref && script.commands.empty();
    (isSetup ? script.setupPrefs : script.commands).push_back(std::move(command));
}

ParseError FileError(const std::filesystem::path& path, std::string reason) {
    return ParseError{path.string(), 0, {}, std::move(reason)};
}

}  // namespace

ScriptOrError ParseScript(std::string_view source) {
    Script script;
    int number = 0;
    std::size_t start = 0;
    // `<=` also parses what follows the last '\n', even when that is empty: "state\n" is two
    // lines, the second blank. Without a further '\n', `end` is size(), so `start` becomes size()
    // + 1 and the loop stops.
    while (start <= source.size()) {
        const std::size_t end = std::min(source.find('\n', start), source.size());
        LineResult result = ParseLine(source.substr(start, end - start), ++number);
        if (auto* error = std::get_if<ParseError>(&result)) return std::move(*error);
        if (auto* command = std::get_if<Command>(&result)) Add(script, std::move(*command));
        start = end + 1;
    }
    return script;
}

ScriptOrError ParseScriptFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return FileError(path, "no such file");
    // A folder opens as a stream on some systems and then reads as empty: refuse it here.
    if (!std::filesystem::is_regular_file(path, error)) {
        return FileError(path, "not a regular file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return FileError(path, "cannot be opened");
    const std::string source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return FileError(path, "cannot be read");
    ScriptOrError parsed = ParseScript(source);
    // ParseScript sees only text, so the file name is added here.
    if (auto* parseError = std::get_if<ParseError>(&parsed)) parseError->file = path.string();
    return parsed;
}

}  // namespace ember::script
