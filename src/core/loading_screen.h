#pragma once
// The loading screen: the intro clip fades in, the game scene loads in the background with its
// activation held, a label counts the percentage, and the game scene is switched in once both the
// load and the clip are nearly done.
#include <string>

#include "platform/runtime/component.h"

namespace ember {
class VideoPlayer;
namespace ui { class Text; }
}  // namespace ember

namespace ember::core {

class LoadingScreen : public Behaviour {
public:
    LoadingScreen(GameObject& object, ui::Text* progressText, std::string loadScene, VideoPlayer* player)
        : Behaviour(object), progressText(progressText), loadScene(std::move(loadScene)), _player(player) {}

    ui::Text* progressText;  // borrowed scene objects, set by the scene content
    std::string loadScene;
    VideoPlayer* _player;

    void OnStart() override { StartRoutine(LoadGameAsync()); }

private:
    Routine LoadGameAsync();
    [[nodiscard]] bool IntroNearlyDone() const;
};

}  // namespace ember::core
