#pragma once
// The music, sound and ambience player. STAND-IN: until the sound settings are built it only
// remembers which level music it was asked to play.
#include <string>

#include "core/singleton.h"

namespace ember::ui {

class AudioManager : public core::Singleton<AudioManager> {
public:
    using Singleton::Singleton;

    /// Switches the music to the current level's track.
    void UpdateMusic();

    [[nodiscard]] const std::string& CurrentMusic() const { return currentMusic_; }

private:
    std::string currentMusic_;
};

}  // namespace ember::ui
