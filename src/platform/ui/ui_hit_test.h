#pragma once
// Which UI element lies under a screen point: graphics are tested in draw order (canvases by
// sort order, then the tree depth first), and the last one drawn under the point wins.
#include <vector>

#include <glm/glm.hpp>

namespace ember {
class Runtime;
class GameObject;
}

namespace ember::ui {

class Canvas;
class Graphic;
class Selectable;

/// The active root canvases of both scenes, lowest sort order first: the order they are drawn
/// in, so what is drawn on top is what catches the pointer.
[[nodiscard]] std::vector<Canvas*> RootCanvasesInDrawOrder(Runtime& runtime);

/// The topmost active graphic that catches the pointer at `point` (pixels, origin bottom-left).
[[nodiscard]] Graphic* TopmostGraphicAt(Runtime& runtime, glm::vec2 point);
/// The control that a press at `point` would reach: the nearest selectable at or above the
/// topmost graphic there; null when the pointer is over no UI or over a graphic of no control.
[[nodiscard]] Selectable* SelectableAt(Runtime& runtime, glm::vec2 point);
[[nodiscard]] bool IsPointOverUi(Runtime& runtime, glm::vec2 point);

}  // namespace ember::ui
