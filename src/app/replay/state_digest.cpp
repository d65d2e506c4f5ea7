/*
 * Reduces a finished run, or a content folder, to one 64-bit number by feeding its parts in turn
 * through a single running hash. Each part alters the state the next one starts from, so both
 * functions fix the order of their parts.
 */
#include "app/replay/state_digest.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "app/state/game_state.h"

namespace ember::replay {
namespace {

// FNV-1a, 64 bits: a fingerprint for telling runs apart, not a defence against forgery.
class Fnv1a {
public:
    void Add(std::string_view bytes) {
        for (const char byte : bytes) {
            // Without the cast, a signed char such as 0xE9 would sign-extend and flip the upper 56
            // bits too, so digests would differ between platforms.
            hash_ ^= static_cast<unsigned char>(byte);
            hash_ *= kPrime;
        }
        Add0();
    }
    [[nodiscard]] std::uint64_t Value() const { return hash_; }

private:
    static constexpr std::uint64_t kOffset = 14695981039346656037ull;
    static constexpr std::uint64_t kPrime = 1099511628211ull;
    // A separator after each part, so "ab"+"c" and "a"+"bc" differ.
    void Add0() { hash_ = (hash_ ^ 0xFFu) * kPrime; }

    std::uint64_t hash_ = kOffset;
};

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::uint64_t StateDigest(Runtime& runtime, const std::filesystem::path& saveFile) {
    const nlohmann::json game = app::DescribeGame(runtime);
    Fnv1a hash;
    for (const char* key : {"board", "money", "level", "levelLoop", "globalCurrentLevel"}) {
        // A dumped JSON string keeps its quotes, so a bare absent cannot be mistaken for a value.
        hash.Add(game.contains(key) ? game[key].dump() : "absent");
    }
    hash.Add(FileBytes(saveFile));
    return hash.Value();
}

std::uint64_t ContentDigest(const std::filesystem::path& contentFolder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(contentFolder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file()) files.push_back(it->path());
    }
    // Directory iteration order is unspecified; sorting makes the digest repeatable.
    std::sort(files.begin(), files.end());
    Fnv1a hash;
    for (const auto& file : files) {
        // Relative, forward-slash names keep the folder's own location out of the digest.
        hash.Add(file.lexically_relative(contentFolder).generic_string());
        hash.Add(FileBytes(file));
    }
    return hash.Value();
}

}  // namespace ember::replay
