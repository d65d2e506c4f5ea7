#pragma once
// The loading screen: the intro clip fades in, the game scene loads in the background with its
// activation held, a label counts the percentage, and the game scene is switched in once both the
// load and the clip are nearly done. The first start plays the clip in full; once it has, a
// returning player's tap skips the rest of it as soon as the game scene is loaded (the preference
// kIntroSeenKey remembers it across starts).
#include <string>

#include "platform/runtime/component.h"

namespace ember {
class VideoPlayer;
namespace ui { class Text; }
}  // namespace ember

namespace ember::core {

/// Set to 1 once the intro has played in full on this device.
inline constexpr const char* kIntroSeenKey = "intro_seen";

class LoadingScreen : public Behaviour {
public:
    LoadingScreen(GameObject& object, ui::Text* progressText, std::string loadScene, VideoPlayer* player)
        : Behaviour(object), progressText(progressText), loadScene(std::move(loadScene)), _player(player) {}

    ui::Text* progressText;  // borrowed scene objects, set by the scene content
    std::string loadScene;
    VideoPlayer* _player;

    void OnStart() override;
    /// A tap on the screen: a returning player goes on to the game as soon as it is loaded; the
    /// first start ignores it.
    void SkipIntro();

private:
    Routine LoadGameAsync();
    [[nodiscard]] bool IntroNearlyDone() const;

    bool hasSeenIntro_ = false;  // read at start: a tap may skip
    bool isSkipping_ = false;
};

}  // namespace ember::core
