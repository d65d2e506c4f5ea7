#include "core/save/utf8_repair.h"

#include <cstddef>
#include <cstdint>

namespace ember::core {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// What a lead byte promises: how many continuation bytes follow, and the range the first of them
// must fall in (narrower than 80..BF for E0, ED, F0 and F4, which rules out overlong forms,
// surrogates and code points past U+10FFFF).
struct LeadByte {
    int continuations = 0;  // 0: the byte cannot start a sequence
    std::uint8_t firstLow = 0x80;
    std::uint8_t firstHigh = 0xBF;
};

constexpr LeadByte DescribeLead(std::uint8_t byte) {
    if (byte >= 0xC2 && byte <= 0xDF) return {1, 0x80, 0xBF};
    if (byte == 0xE0) return {2, 0xA0, 0xBF};
    if (byte == 0xED) return {2, 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF) return {2, 0x80, 0xBF};
    if (byte == 0xF0) return {3, 0x90, 0xBF};
    if (byte >= 0xF1 && byte <= 0xF3) return {3, 0x80, 0xBF};
    if (byte == 0xF4) return {3, 0x80, 0x8F};
    return {};
}

// Length of the well-formed sequence at `at`, or 0 with `subpart` set to the length of the
// maximal ill-formed subpart there (at least 1).
std::size_t MatchSequence(std::string_view bytes, std::size_t at, std::size_t& subpart) {
    const LeadByte lead = DescribeLead(static_cast<std::uint8_t>(bytes[at]));
    std::size_t next = at + 1;
    for (int k = 0; k < lead.continuations; ++k, ++next) {
        const std::uint8_t low = k == 0 ? lead.firstLow : 0x80;
        const std::uint8_t high = k == 0 ? lead.firstHigh : 0xBF;
        if (next >= bytes.size()) break;
        const auto byte = static_cast<std::uint8_t>(bytes[next]);
        if (byte < low || byte > high) break;
        if (k + 1 == lead.continuations) return next + 1 - at;
    }
    subpart = next - at;
    return 0;
}

}  // namespace

std::string RepairUtf8(std::string_view bytes) {
    if (IsAscii(bytes)) return std::string(bytes);  // nearly every name: copied as it stands
    std::string out;
    out.reserve(bytes.size());
    std::size_t at = 0;
    while (at < bytes.size()) {
        // Runs of ASCII, which is nearly all a unit name holds, are copied in one step.
        std::size_t end = at;
        while (end < bytes.size() && static_cast<std::uint8_t>(bytes[end]) < 0x80) ++end;
        out.append(bytes.substr(at, end - at));
        at = end;
        if (at == bytes.size()) break;
        std::size_t subpart = 0;
        if (const std::size_t length = MatchSequence(bytes, at, subpart); length > 0) {
            out.append(bytes.substr(at, length));
            at += length;
        } else {
            out.append(kReplacement);
            at += subpart;
        }
    }
    return out;
}

}  // namespace ember::core
