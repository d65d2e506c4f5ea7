#include "platform/runtime/random.h"

#include <cmath>
#include <utility>

namespace ember {

void Random::Seed(std::uint64_t seed) {
    std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
    engine_.seed(sequence);
}

float Random::Value() {
    // 2^32 - 1 as the divisor makes both 0 and 1 reachable.
    return static_cast<float>(static_cast<double>(Next()) / 4294967295.0);
}

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    const float value = min + (max - min) * Value();
    return value > max ? max : value;  // guard against rounding past the upper end
}

int Random::Range(int min, int max) {
    if (min == max) return min;
    if (max < min) std::swap(min, max);
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift maps the draw onto the span; its bias (span / 2^32) is negligible here.
    const std::uint64_t draw = (static_cast<std::uint64_t>(Next()) * span) >> 32;
    return static_cast<int>(min + static_cast<std::int64_t>(draw));
}

long RoundHalfEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    long result = static_cast<long>(floor);
    if (fraction > 0.5 || (fraction == 0.5 && (result % 2 != 0))) ++result;
    return result;
}

}  // namespace ember
