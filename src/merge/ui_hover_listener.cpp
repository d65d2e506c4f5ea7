#include "merge/ui_hover_listener.h"

#include "platform/runtime/runtime.h"
#include "platform/ui/pointer_router.h"

namespace ember::merge {

void UIHoverListener::OnFrame() {
    isUIOverride = GetRuntime().GetServices().pointer.IsPointerOverUi(GetRuntime());
}

}  // namespace ember::merge
