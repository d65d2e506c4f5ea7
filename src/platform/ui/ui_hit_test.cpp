#include "platform/ui/ui_hit_test.h"

#include <algorithm>
#include <vector>

#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui_elements.h"

namespace ember::ui {
namespace {

// Depth first in draw order; remembers the last graphic under the point.
void Walk(GameObject& object, glm::vec2 point, Graphic*& topmost) {
    if (!object.ActiveSelf()) return;
    auto* graphic = object.GetComponent<Graphic>();
    auto* rect = object.GetComponent<RectTransform>();
    if (graphic != nullptr && rect != nullptr && graphic->IsActiveAndEnabled() && graphic->raycastTarget &&
        Contains(rect->Resolve(), point)) {
        topmost = graphic;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Walk(object.Child(i), point, topmost);
}

bool HasCanvasAbove(const GameObject& object) {
    for (GameObject* at = object.Parent(); at != nullptr; at = at->Parent()) {
        if (at->GetComponent<Canvas>() != nullptr) return true;
    }
    return false;
}

}  // namespace

std::vector<Canvas*> RootCanvasesInDrawOrder(Runtime& runtime) {
    std::vector<Canvas*> canvases;
    for (Scene* scene : {&runtime.ActiveScene(), &runtime.PersistentScene()}) {
        scene->ForEachObject([&](GameObject& object) {
            // Most objects are switched off (pools, the other locations): asking that is far
            // cheaper than looking through their components, and this runs every frame.
            if (!object.ActiveInHierarchy()) return;
            auto* canvas = object.GetComponent<Canvas>();
            // Only root canvases: a canvas inside another is drawn as part of it.
            if (canvas != nullptr && canvas->IsActiveAndEnabled() && !HasCanvasAbove(object)) canvases.push_back(canvas);
        });
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return canvases;
}

Graphic* TopmostGraphicAt(Runtime& runtime, glm::vec2 point) {
    const std::vector<Canvas*> canvases = RootCanvasesInDrawOrder(runtime);
    Graphic* topmost = nullptr;
    for (Canvas* canvas : canvases) Walk(canvas->Object(), point, topmost);
    return topmost;
}

Selectable* SelectableAt(Runtime& runtime, glm::vec2 point) {
    Graphic* graphic = TopmostGraphicAt(runtime, point);
    for (GameObject* at = graphic != nullptr ? &graphic->Object() : nullptr; at != nullptr; at = at->Parent()) {
        if (auto* selectable = at->GetComponent<Selectable>()) return selectable;
        if (at->GetComponent<Canvas>() != nullptr) break;
    }
    return nullptr;
}

bool IsPointOverUi(Runtime& runtime, glm::vec2 point) { return TopmostGraphicAt(runtime, point) != nullptr; }

}  // namespace ember::ui
