#pragma once
// The music, ambience and sound player. Music follows the current level's location and changes
// with a fade-out of about one second; ambience sounds come at random moments, on average every
// hundred physics steps; "sound" in the preferences mutes or restores all three sources at once.
#include <functional>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "platform/audio/audio_clip.h"
#include "platform/runtime/routine.h"

namespace ember {
class AudioSource;
}

namespace ember::core {

// The effects the game plays on its events (the clips of the same names are the content's).
namespace sounds {
inline constexpr std::string_view kClick = "click";        // any button or switch
inline constexpr std::string_view kBuy = "buy";            // a unit bought
inline constexpr std::string_view kCoin = "coin";          // a coin reaches the balance
inline constexpr std::string_view kMerge = "merge";        // two units became one
inline constexpr std::string_view kDrop = "drop";          // a unit set down on a cell (move or swap)
inline constexpr std::string_view kHit = "hit";            // a unit's attack lands
inline constexpr std::string_view kUnitDown = "hit_heavy"; // a unit dies
inline constexpr std::string_view kFight = "whoosh";       // two armies meet
inline constexpr std::string_view kWheel = "wheel";        // the wheel's pointer stops
inline constexpr std::string_view kWin = "win";
inline constexpr std::string_view kLose = "lose";
}  // namespace sounds

inline constexpr float kSoundRepeatSeconds = 0.07f;  // s, real time: the same effect again sooner is dropped

class AudioManager : public Singleton<AudioManager> {
public:
    using Singleton::Singleton;

    // Set by the scene builder.
    AudioSource* musicSource = nullptr;
    AudioSource* ambienceSource = nullptr;
    AudioSource* soundSource = nullptr;
    std::vector<AudioClip> ambienceSounds;
    std::vector<AudioSource*> effectVoices;  // soundSource first: effects that overlap each take one
    std::vector<AudioClip> effectSounds;     // found by name
    /// The current level's track, set by the scene (the levels sit above the sounds); none: no music.
    std::function<const AudioClip*()> locationMusic;

    /// All three sources (and every effect voice) at full volume when "sound" reads 1, silent
    /// otherwise.
    void UpdateSettings();
    /// Plays the effect of that name on a free voice, or on the one that started longest ago. The
    /// same effect within kSoundRepeatSeconds of real time is dropped, so a burst (a coin shower,
    /// a brawl) sounds as a patter rather than a roar. An unknown name plays nothing.
    void PlaySound(std::string_view name);
    /// PlaySound on the scene's manager; nothing in a scene without one.
    static void Play(std::string_view name);
    /// Switches the music to the current level's track.
    void UpdateMusic();
    /// Fades the music out and starts `music`; nothing when it is already the music's clip. A
    /// newer request replaces a change still fading.
    void ChangeMusic(const AudioClip& music);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Routine FadeToMusic(AudioClip music);
    Routine PlayAmbience();

    struct VoiceUse {
        std::string_view clip;
        double startedAt = -1.0;  // s of unscaled time
    };
    std::vector<VoiceUse> voiceUses_;  // by effectVoices index
    RoutineHandle musicChange_;
    bool isChangingMusic_ = false;  // stays set if deactivation stopped the fade: the next change mends the volume
};

}  // namespace ember::core
