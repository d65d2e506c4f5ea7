#pragma once
// The merge board: 16 cells and the unit standing in each. Entry k of the arrays belongs to
// cell k + 1.
#include <array>
#include <cstdint>

#include "core/singleton.h"

namespace ember::units { class Entity; }

namespace ember::merge {

inline constexpr int kCellCount = 16;

class MergeSlot;

class MergeGrid : public core::Singleton<MergeGrid> {
public:
    MergeGrid(GameObject& object, GameObject* allGrid) : Singleton(object), allGrid(allGrid) {}

    GameObject* allGrid;  // parent of the cell objects, set by the scene
    std::array<MergeSlot*, kCellCount> allGridSlots{};
    std::array<units::Entity*, kCellCount> allEntity{};
    bool isDrag = false;
    bool isMerging = false;
    std::int32_t currentSelectIndex = 0;
    std::int32_t lastSelectIndex = -1;

    /// The number of occupied cells.
    [[nodiscard]] std::int32_t GetEntityCount() const;
    [[nodiscard]] bool HaveEmptySlots() const { return GetEntityCount() < kCellCount; }
};

}  // namespace ember::merge
