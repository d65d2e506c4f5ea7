#pragma once
// Text in a save file is UTF-8 as its writer produced it, which may be broken. We read broken
// text the way the .NET runtime does since .NET Core 3.0: each maximal subpart of an ill-formed
// sequence (the longest prefix of a well-formed sequence, or else one byte) becomes one U+FFFD.
#include <string>
#include <string_view>

namespace ember::core {

/// Returns `bytes` as well-formed UTF-8: valid sequences are kept, every maximal invalid
/// subsequence is replaced by U+FFFD (EF BF BD). Overlong forms, surrogates (ED A0..BF) and
/// code points above U+10FFFF are invalid.
[[nodiscard]] std::string RepairUtf8(std::string_view bytes);

}  // namespace ember::core
