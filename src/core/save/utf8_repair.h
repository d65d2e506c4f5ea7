#pragma once
// Text in a save file is UTF-8 as its writer produced it, which may be broken. We read broken
// text the way the .NET runtime does since .NET Core 3.0: each maximal subpart of an ill-formed
// sequence (the longest prefix of a well-formed sequence, or else one byte) becomes one U+FFFD.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace ember::core {

/// True when every byte is below 0x80: such text is well-formed as it stands.
[[nodiscard]] inline bool IsAscii(std::string_view bytes) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    std::uint64_t seen = 0;
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {  // eight bytes at a time: a unit name takes two steps
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, 8);
        seen |= word;
    }
    for (; at < bytes.size(); ++at) seen |= static_cast<unsigned char>(bytes[at]);
    return (seen & kHighBits) == 0;
}

/// Returns `bytes` as well-formed UTF-8: valid sequences are kept, every maximal invalid
/// subsequence is replaced by U+FFFD (EF BF BD). Overlong forms, surrogates (ED A0..BF) and
/// code points above U+10FFFF are invalid.
[[nodiscard]] std::string RepairUtf8(std::string_view bytes);

}  // namespace ember::core
