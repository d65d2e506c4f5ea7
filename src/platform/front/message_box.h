#pragma once
// A message for the player in a small window of its own, before (or instead of) the game's window.
#include <string>

namespace ember::front {

/// Shows `text` under `title` with an OK button and returns once the player closes it; where the
/// desktop's dialog fails, the text is drawn in a window of our own (message_window.h). Returns
/// false, showing nothing, when there is no display to show it on.
bool ShowMessageBox(const std::string& title, const std::string& text);

}  // namespace ember::front
