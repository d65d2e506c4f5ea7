#pragma once
// Money arithmetic. Balances and earnings are 32-bit (the save file stores them so), but sums and
// multiples are worked out in 64 bits and held at the 32-bit bounds, so a balance never wraps
// round to a negative amount however much is earned.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace ember::core {

/// `value` held within the 32-bit range.
constexpr std::int32_t SaturatedMoney(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

/// `balance` + `amount`, held within the 32-bit range.
constexpr std::int32_t AddMoney(std::int32_t balance, std::int64_t amount) {
    return SaturatedMoney(static_cast<std::int64_t>(balance) + amount);
}

/// What `total` adds to `base` (a multiplied reward over the plain one): never below 0, held
/// within the 32-bit range.
constexpr std::int32_t ExtraMoney(std::int64_t total, std::int64_t base) {
    return SaturatedMoney(std::max<std::int64_t>(total - base, 0));
}

/// `amount` × `multiple` (a wheel's multiple, a tripled chest), held within the 32-bit range.
constexpr std::int32_t MultiplyMoney(std::int32_t amount, std::int32_t multiple) {
    return SaturatedMoney(static_cast<std::int64_t>(amount) * multiple);
}

}  // namespace ember::core
