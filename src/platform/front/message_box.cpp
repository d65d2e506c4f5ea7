#include "platform/front/message_box.h"

#include <SDL.h>

#include "platform/front/message_window.h"
#include "platform/log/log.h"

namespace ember::front {

// SDL's box asks the desktop for a dialog (on some desktops through a helper program such as
// zenity); where that fails the player would see nothing, so the message gets a window of ours.
bool ShowMessageBox(const std::string& title, const std::string& text) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr) == 0) return true;
    log::Linef("The desktop's message box failed ({}); the message gets a window of its own", SDL_GetError());
    return ShowMessageWindow({.title = title, .text = text});
}

}  // namespace ember::front
