#pragma once
// What the page's script can ask the running game in the browser: the game's state as the
// scenario runner's `state` line prints it, and where a board cell or a button shows on the
// canvas, so a test drives the game through the real pointer. Built into the web page only.
#include "platform/runtime/runtime.h"

namespace ember::app {

/// The runtime the page's questions are about, for as long as the page runs.
void ShowToPage(Runtime& runtime);

}  // namespace ember::app

extern "C" {
/// The game's state as JSON text, valid until the next call.
const char* ember_page_state();
/// "x y": the centre of the unit on board cell `cell` (1 to 16), or of the cell when it is empty,
/// in drawable pixels from the canvas's top left; "" outside the game scene or for no such cell.
const char* ember_page_point(int cell);
/// "x y": the centre of the active UI element `name` (a button), as ember_page_point measures;
/// "" when no active UI element has that name.
const char* ember_page_element_point(const char* name);
}
