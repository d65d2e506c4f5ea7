/*
 * Stores the pointer service's answer before returning it, so field and result agree after each
 * call.
 */
#include "merge/ui_hover_listener.h"

#include "platform/runtime/runtime.h"
#include "platform/ui/pointer_router.h"

namespace ember::merge {

bool UIHoverListener::Refresh() {
    isUIOverride = GetRuntime().GetServices().pointer.IsPointerOverUi(GetRuntime());
    return isUIOverride;
}

}  // namespace ember::merge
