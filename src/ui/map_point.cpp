/*
 * Sets the marker's icon to one of two sprites by chest state, and does nothing without an icon.
 */
#include "ui/map_point.h"

#include "platform/ui/ui_elements.h"

namespace ember::ui {

void MapPoint::SetType(arena::MapPointType newType) {
    if (icon == nullptr) return;
    switch (newType) {
        case arena::MapPointType::ClosedChest: icon->sprite = closedChest; break;
        case arena::MapPointType::OpenedChest: icon->sprite = openedChest; break;
    }
}

}  // namespace ember::ui
