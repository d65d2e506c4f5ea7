#pragma once
// The music, ambience and sound player. Music follows the current level's location and changes
// with a fade-out of about one second; ambience sounds come at random moments, on average every
// hundred physics steps; "sound" in the preferences mutes or restores all three sources at once.
#include <vector>

#include "core/singleton.h"
#include "platform/audio/audio_clip.h"
#include "platform/runtime/routine.h"

namespace ember {
class AudioSource;
}

namespace ember::ui {

class AudioManager : public core::Singleton<AudioManager> {
public:
    using Singleton::Singleton;

    // Set by the scene builder.
    AudioSource* musicSource = nullptr;
    AudioSource* ambienceSource = nullptr;
    AudioSource* soundSource = nullptr;
    std::vector<AudioClip> ambienceSounds;

    /// All three sources at full volume when "sound" reads 1, silent otherwise.
    void UpdateSettings();
    /// Switches the music to the current level's track.
    void UpdateMusic();
    /// Fades the music out and starts `music`; nothing when it is already the music's clip. A
    /// newer request replaces a change still fading.
    void ChangeMusic(const AudioClip& music);

protected:
    void OnStart() override;

private:
    Routine FadeToMusic(AudioClip music);
    Routine PlayAmbience();

    RoutineHandle musicChange_;
    bool isChangingMusic_ = false;  // stays set if deactivation stopped the fade: the next change mends the volume
};

}  // namespace ember::ui
