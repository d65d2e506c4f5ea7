/*
 * Reads a content file whole and parses it as JSON, turning each failure it checks for into a
 * LoadError that names the file, with line and column for a syntax error.
 */
#include "content/content_json.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace ember::content {
namespace {

// Line and column of the byte a parse stopped at, for whoever fixes the file by hand. The parser
// counts bytes from 1.
std::string LineAndColumn(std::string_view text, std::size_t byte) {
    const std::size_t at = std::min(byte == 0 ? 0 : byte - 1, text.size());
    const std::string_view before = text.substr(0, at);
    const auto line = 1 + std::count(before.begin(), before.end(), '\n');
    const std::size_t lastBreak = before.rfind('\n');
    const std::size_t column = 1 + (lastBreak == std::string_view::npos ? at : at - lastBreak - 1);
    return fmt::format("line {}, column {}", line, column);
}

}  // namespace

std::variant<nlohmann::json, LoadError> ReadContentJson(const std::filesystem::path& path, const std::string& fileName) {
    std::error_code error;
    // The error_code overload reports a failed query through the status instead of throwing.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) return LoadError{fileName, "", "file missing"};
    if (!std::filesystem::is_regular_file(status))
        return LoadError{fileName, "", "not a regular file"};
    std::ifstream in(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Checked after the read, so that a failure midway counts as well.
    if (!in.is_open() || in.bad()) return LoadError{fileName, "", "cannot be read"};
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // Caught ahead of its base class, which carries no byte position.
        return LoadError{fileName, "", fmt::format("not JSON ({})", LineAndColumn(text, e.byte))};
    } catch (const nlohmann::json::exception&) {  // a number too large for a double, say
        return LoadError{fileName, "", "not JSON (a value out of range)"};
    }
}

}  // namespace ember::content
