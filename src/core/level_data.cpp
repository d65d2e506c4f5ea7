#include "core/level_data.h"

#include <algorithm>

namespace ember::core {

float PassCoefficient(const LevelData& level, std::int32_t levelLoop) {
    if (level.passCoefficients.empty()) return 1.0f;
    // PrevLevel may take the pass below 1: such a pass plays as the first.
    const auto last = static_cast<std::int32_t>(level.passCoefficients.size()) - 1;
    return level.passCoefficients[static_cast<std::size_t>(std::clamp(levelLoop - 1, 0, last))];
}

}  // namespace ember::core
