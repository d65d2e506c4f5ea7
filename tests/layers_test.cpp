// The order of the source folders (src/README.md): a folder includes only itself and the folders
// below it, and the folders of the platform include each other without a cycle. The build's
// include views refuse most upward includes already; this reads every file, so a header that is
// only ever compiled from above is held to its own folder's place too.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace ember {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(EMBER_TESTS_DIR).parent_path() / "src";

// Lowest first; a folder may include those before it. "core/save" is a layer of its own below core.
const std::vector<std::string> kLayers = {"platform", "core/save", "core", "ads", "units", "merge", "arena", "ui", "content", "app"};

struct Include {
    std::string file;  // relative to src/
    int line = 0;
    std::string target;  // as written
};

// The quoted target of an include line, or nothing for any other line.
std::optional<std::string> IncludedPath(const std::string& line) {
    const auto start = line.find_first_not_of(" \t");
    constexpr std::string_view kDirective = "#include \"";
    if (start == std::string::npos || line.compare(start, kDirective.size(), kDirective) != 0) return std::nullopt;
    const auto open = start + kDirective.size();
    const auto close = line.find('"', open);
    if (close == std::string::npos) return std::nullopt;
    return line.substr(open, close - open);
}

std::vector<Include> ReadIncludes() {
    std::vector<Include> includes;
    for (const auto& entry : fs::recursive_directory_iterator(kSource)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        std::ifstream in(entry.path());
        int number = 0;
        for (std::string text; std::getline(in, text);) {
            ++number;
            if (const auto target = IncludedPath(text)) {
                includes.push_back({fs::relative(entry.path(), kSource).generic_string(), number, *target});
            }
        }
    }
    return includes;
}

// The layer a path under src/ belongs to: the longest layer folder it lies in.
std::optional<std::size_t> LayerOf(const std::string& path) {
    std::optional<std::size_t> found;
    std::size_t foundLength = 0;
    for (std::size_t i = 0; i < kLayers.size(); ++i) {
        const std::string prefix = kLayers[i] + "/";
        if (path.starts_with(prefix) && prefix.size() > foundLength) {
            found = i;
            foundLength = prefix.size();
        }
    }
    return found;
}

// platform/NAME/... -> NAME; platform/file.h -> "".
std::string PlatformFolderOf(const std::string& path) {
    const std::string rest = path.substr(std::string("platform/").size());
    const auto slash = rest.find('/');
    return slash == std::string::npos ? "" : rest.substr(0, slash);
}

TEST(Layers, NoFolderIncludesAFolderAboveIt) {
    const std::vector<Include> includes = ReadIncludes();
    ASSERT_GT(includes.size(), 1000u) << "the sources of " << kSource;
    std::vector<std::string> upward;
    for (const Include& include : includes) {
        const auto from = LayerOf(include.file);
        const auto to = LayerOf(include.target);
        if (!from || !to || *to <= *from) continue;
        upward.push_back(include.file + ":" + std::to_string(include.line) + " (" + kLayers[*from] + ") includes \"" +
                         include.target + "\" (" + kLayers[*to] + ", above it)");
    }
    EXPECT_TRUE(upward.empty()) << [&] {
        std::string text;
        for (const std::string& line : upward) text += line + "\n";
        return text;
    }();
}

TEST(Layers, ThePlatformsFoldersIncludeEachOtherWithoutACycle) {
    std::map<std::string, std::set<std::string>> edges;
    for (const Include& include : ReadIncludes()) {
        if (!include.file.starts_with("platform/") || !include.target.starts_with("platform/")) continue;
        const std::string from = PlatformFolderOf(include.file);
        const std::string to = PlatformFolderOf(include.target);
        if (from != to && !from.empty() && !to.empty()) edges[from].insert(to);
    }
    // Depth first; a folder met again on the current path closes a cycle.
    std::set<std::string> done;
    std::vector<std::string> path;
    std::vector<std::string> cycles;
    std::function<void(const std::string&)> visit = [&](const std::string& folder) {
        if (const auto at = std::find(path.begin(), path.end(), folder); at != path.end()) {
            std::string cycle;
            for (auto it = at; it != path.end(); ++it) cycle += *it + " -> ";
            cycles.push_back(cycle + folder);
            return;
        }
        if (done.contains(folder)) return;
        path.push_back(folder);
        for (const std::string& next : edges[folder]) visit(next);
        path.pop_back();
        done.insert(folder);
    };
    for (const auto& [folder, targets] : edges) visit(folder);
    EXPECT_TRUE(cycles.empty()) << [&] {
        std::string text;
        for (const std::string& line : cycles) text += "platform/" + line + "\n";
        return text;
    }();
}

}  // namespace
}  // namespace ember
