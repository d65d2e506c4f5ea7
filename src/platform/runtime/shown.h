#pragma once
// Showing and hiding objects that may be missing (a screen built without one of its parts).
// "Shown" has two meanings, kept apart by name: the object's own flag (it shows once its parents
// do), and shown in the hierarchy (it and every parent are active: it is on screen).
#include "platform/runtime/game_object.h"

namespace ember {

/// Sets the object's own flag; nothing for null.
inline void SetShown(GameObject* object, bool isShown) {
    if (object != nullptr) object->SetActive(isShown);
}

/// The object's own flag, whatever its parents; false for null.
[[nodiscard]] inline bool IsShownSelf(const GameObject* object) { return object != nullptr && object->ActiveSelf(); }

/// On screen: the object and all its parents are active; false for null.
[[nodiscard]] inline bool IsShownInHierarchy(const GameObject* object) {
    return object != nullptr && object->ActiveInHierarchy();
}

}  // namespace ember
