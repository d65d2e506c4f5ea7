#pragma once
// A message drawn in a window of our own, for where the desktop's dialog cannot show one (SDL's
// message box needs a dialog helper on some desktops, and fails without it).
#include <filesystem>
#include <string>

namespace ember::front {

struct MessageWindowDesc {
    std::string title;
    std::string text;
    /// Set: the first frame is written there as a PNG and the window closes at once (for tests
    /// and pictures); a failed write makes the call return false.
    std::filesystem::path screenshot = {};
};

/// Shows `text`, wrapped, with a line on how to close it, until the player closes the window,
/// clicks, types or presses Enter or Escape. False when no window, GL context or font could be had.
bool ShowMessageWindow(const MessageWindowDesc& desc);

}  // namespace ember::front
