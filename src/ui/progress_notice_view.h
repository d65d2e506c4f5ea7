#pragma once
// Tells the player, once at start, what happened to their progress: a data folder that cannot be
// written, a damaged save set aside, a save left as it is. The texts are the scene's; each is a
// pattern whose {0} takes the notice's detail (the reason, or the kept copy's file name).
#include <string>

#include "platform/runtime/component.h"

namespace ember {
class GameObject;
}
namespace ember::ui {

class Text;

class ProgressNoticeView : public Behaviour {
public:
    using Behaviour::Behaviour;

    GameObject* panel = nullptr;  // shown once; its TimedNotice hides it again
    Text* label = nullptr;
    std::string notKeptText;
    std::string damagedSetAsideText;
    std::string saveLeftAsItIsText;

    /// The text shown, or empty while the panel is hidden.
    [[nodiscard]] std::string ShownText() const;

protected:
    void OnStart() override;
};

}  // namespace ember::ui
