#include "core/save/utf8_repair.h"

#include <gtest/gtest.h>

#include <string>

namespace ember::core {
namespace {

constexpr std::string_view kBad = "\xEF\xBF\xBD";  // U+FFFD

std::string Bad(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += kBad;
    return out;
}

// Expected counts follow the Unicode rule .NET (Core 3.0 on) applies: one U+FFFD for each
// maximal subpart, i.e. the longest prefix of a well-formed sequence, or else a single byte.
TEST(RepairUtf8, ReplacesEachMaximalInvalidSubsequenceWithOneReplacementCharacter) {
    struct Case {
        std::string_view in;
        std::string want;
    };
    const Case cases[] = {
        {"", ""},
        {"DragonLVL1", "DragonLVL1"},
        {"Drache\xC3\x84 \xE9\xBE\x8D \xF0\x9F\x90\x89", "Drache\xC3\x84 \xE9\xBE\x8D \xF0\x9F\x90\x89"},
        {"\xEF\xBF\xBD", Bad(1)},                  // a real U+FFFD stays
        {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},  // U+10FFFF, the last code point
        {"\x80", Bad(1)},                          // lone continuation
        {"\x80\xBF" "A", Bad(2) + "A"},            // each stray continuation on its own
        {"\xC0\xAF", Bad(2)},                      // C0 and C1 never start a sequence
        {"\xC1\xBF", Bad(2)},
        {"\xE0\x80\xAF", Bad(3)},                  // overlong: E0 needs A0..BF next
        {"\xED\xA0\x80", Bad(3)},                  // surrogate: ED needs 80..9F next
        {"\xED\xBF\xBF", Bad(3)},
        {"\xF0\x80\x80\x80", Bad(4)},              // overlong four-byte form
        {"\xF4\x90\x80\x80", Bad(4)},              // past U+10FFFF
        {"\xF5\x80\x80\x80", Bad(4)},              // F5..FF never start a sequence
        {"\xFF" "A", Bad(1) + "A"},
        {"\xC2" "A", Bad(1) + "A"},                // truncated two-byte form
        {"\xE1\x80" "A", Bad(1) + "A"},            // truncated prefix counts once
        {"\xF0\x9F\x90" "A", Bad(1) + "A"},
        {"\xF1\x80\x80", Bad(1)},                  // truncated at the end of the text
        {"\xE0\xA0", Bad(1)},
        {"\xE1\x80\xE1\x80\x80", Bad(1) + "\xE1\x80\x80"},  // a new lead restarts the match
        {"A\xC3\x84\xC3", "A\xC3\x84" + Bad(1)},
    };
    for (const auto& [in, want] : cases) {
        EXPECT_EQ(RepairUtf8(in), want) << "in = " << testing::PrintToString(std::string(in));
    }
}

}  // namespace
}  // namespace ember::core
