#pragma once
#include <cstdint>

namespace ember::render {

/// A model in the ModelLibrary. 0 is "no model", so a default id draws nothing.
struct ModelId {
    std::uint32_t value = 0;
    [[nodiscard]] bool IsValid() const { return value != 0; }
    bool operator==(const ModelId&) const = default;
};

}  // namespace ember::render
