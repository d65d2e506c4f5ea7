// Runs a fuzz target over its kept cases without libFuzzer, so the normal build and test run
// (g++, no clang) replays every case the fuzzers kept: replay FILE_OR_FOLDER...
// A case that trips the target aborts the program, naming the file first.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

int Replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        return 1;
    }
    std::fprintf(stderr, "%s\n", file.c_str());  // before the run: a crash names its case
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int failures = 0;
    int cases = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path = argv[i];
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
                if (!entry.is_regular_file()) continue;
                failures += Replay(entry.path());
                ++cases;
            }
        } else {
            failures += Replay(path);
            ++cases;
        }
    }
    std::printf("replayed %d cases\n", cases);
    return failures == 0 && cases > 0 ? 0 : 1;
}
