// Feeds arbitrary bytes to the replay tape reader. Whatever the bytes, it answers with a tape or
// with an error on a line the text has, saying why; a tape it reads writes and reads back alike.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/replay/input_tape.h"

namespace {

std::string Written(const ember::replay::Tape& tape) {
    std::ostringstream out;
    ember::replay::TapeWriter writer(out);
    writer.WriteStart(tape.start);
    for (const auto& frame : tape.frames) writer.WriteFrame(frame);
    if (tape.end) writer.WriteEnd(*tape.end);
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ember::replay;
    const std::string source(reinterpret_cast<const char*>(data), size);
    std::istringstream in(source);
    const auto read = ReadTape(in, "fuzz.tape");
    if (const auto* error = std::get_if<TapeError>(&read)) {
        const auto lines = static_cast<int>(std::count(source.begin(), source.end(), '\n')) + 1;
        if (error->line < 0 || error->line > lines || error->reason.empty()) std::abort();
        return 0;
    }
    const std::string once = Written(std::get<Tape>(read));
    std::istringstream again(once);
    const auto reread = ReadTape(again, "fuzz.tape");
    if (!std::holds_alternative<Tape>(reread) || Written(std::get<Tape>(reread)) != once) std::abort();
    return 0;
}
