// Feeds arbitrary bytes to the scenario script parser. Whatever the bytes, it answers with a
// script or with an error on a line the text has, saying why.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/script/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ember::script;
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    const ScriptOrError parsed = ParseScript(source);
    if (const auto* error = std::get_if<ParseError>(&parsed)) {
        const auto lines = static_cast<int>(std::count(source.begin(), source.end(), '\n')) + 1;
        if (error->line < 1 || error->line > lines || error->reason.empty()) std::abort();
    }
    return 0;
}
