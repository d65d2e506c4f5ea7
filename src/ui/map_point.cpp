/*
 * Swaps a map marker's sprite to match a chest's state, and does nothing when no icon is set.
 */
#include "ui/map_point.h"

#include "platform/ui/ui_elements.h"

namespace ember::ui {

void MapPoint::SetType(core::MapPointType newType) {
    if (icon == nullptr) return;
    switch (newType) {
        case core::MapPointType::ClosedChest: icon->sprite = closedChest; break;
        case core::MapPointType::OpenedChest: icon->sprite = openedChest; break;
    }
}

}  // namespace ember::ui
