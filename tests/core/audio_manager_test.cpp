// The audio manager in the real game scene: music per location with its fade, the sound setting
// on all three sources, and ambience drawn from the seeded generator.
#include "core/audio_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "content/art/game_sounds.h"
#include "content/game_scene.h"
#include "content/loading_scene.h"
#include "arena/level_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/runtime.h"
#include "support/test_world.h"

namespace ember::core {
namespace {

// Loads the real game scene into a simulated world, steps its time by hand and judges the audio
// manager by the volume, clip and play count of its sources. Each test builds an AudioWorld, which
// writes the preferences before the scene loads. Most then run kFadeSeconds plus 0.2 s, so that
// the opening track has settled before they act. Later changes to the sound preference are applied
// by calling UpdateSettings. The manager and the level controller are reached through static
// Instante pointers, so the accessors may be used only once the scene is loaded.
constexpr float kFadeSeconds = 1.0f;  // from full volume to silence, one time step per physics step

/// The game scene started with "sound" as given (none: the first run's default of on).
class AudioWorld {
public:
    // Preferences come first so that the scene's startup already finds them. With no value given,
    // "sound" stays unwritten, which is what exercises the default. The load is checked with
    // EXPECT_TRUE because gtest's ASSERT macros return from the function and cannot be used in a
    // constructor.
    explicit AudioWorld(std::optional<int> sound = std::nullopt) {
        world.Prefs().SetInt("first_tutorial", 1);
        if (sound) world.Prefs().SetInt("sound", *sound);
        content::RegisterGameScene(world.GetRuntime(), {.dataFolder = world.DataFolder(), .contentFolder = EMBER_CONTENT_DIR});
        EXPECT_TRUE(world.GetRuntime().LoadSceneByName(content::kGameSceneName));
        world.Frames(1);
    }
    testing::TestWorld world;

    [[nodiscard]] AudioManager& Audio() const { return *AudioManager::Instante; }
    [[nodiscard]] AudioSource& Music() const { return *Audio().musicSource; }
    // The order is music, ambience, sound. Callers compare the whole vector exactly with three
    // equal values, so one source that lags behind fails the check.
    [[nodiscard]] std::vector<float> Volumes() const {
        return {Audio().musicSource->volume, Audio().ambienceSource->volume, Audio().soundSource->volume};
    }
    [[nodiscard]] const AudioClip& LevelMusic() const { return arena::LevelController::Instante->CurrentLevelData().locationMusic; }
    void SetSound(int value) {
        world.Prefs().SetInt("sound", value);
        Audio().UpdateSettings();
    }
};

// Both tracks must differ from the level's own, because a request for the track already playing is
// ignored and no fade would start.
const AudioClip kOtherTrack = art::GameSoundClip("music_glacier");
const AudioClip kThirdTrack = art::GameSoundClip("music_oasis");

TEST(AudioManager, StartsTheLevelsTrackAndTakesTheSoundSettingAtStartAndAfterTheTrackBegins) {
    struct Case {
        std::optional<int> sound;
        float volume;
    };
    for (const Case& c : {Case{std::nullopt, 1.0f}, Case{1, 1.0f}, Case{0, 0.0f}}) {
        SCOPED_TRACE(c.sound ? "sound " + std::to_string(*c.sound) : std::string("first run"));
        AudioWorld w(c.sound);
        EXPECT_EQ(w.Volumes(), std::vector<float>(3, c.volume)) << "at start";
        // The volumes are checked on both sides of this wait: before it for the startup setting,
        // after it to catch a track start that resets the volume.
        w.world.Seconds(kFadeSeconds + 0.2);
        EXPECT_EQ(w.Music().Clip(), w.LevelMusic().name);
        EXPECT_TRUE(w.Music().IsPlaying());
        EXPECT_TRUE(w.Music().loop);
        EXPECT_EQ(w.Volumes(), std::vector<float>(3, c.volume)) << "a new clip keeps the setting";
    }
}

TEST(AudioManager, ANewTrackFadesTheOldOneOutOverAboutASecondThenPlaysAtTheSetting) {
    // With sound off there is no fade to wait for, so the new clip is expected straight after
    // ChangeMusic, with no frame run in between.
    for (const int sound : {1, 0}) {
        SCOPED_TRACE(sound);
        AudioWorld w(sound);
        w.world.Seconds(kFadeSeconds + 0.2);
        const std::string first = w.Music().Clip();
        w.Audio().ChangeMusic(kOtherTrack);
        if (sound == 1) {
            // A one-second fade in steps of 0.02 takes 50 steps. ChangeMusic takes the first
            // before it returns, hence 0.98 here.
            EXPECT_NEAR(w.Music().volume, 1.0f - 0.02f, 1e-4f) << "the first step is taken at once";
            w.world.Seconds(kFadeSeconds / 2);
            // Another 25 steps bring 0.98 down to about 0.48, which the tolerance of 0.05 accepts
            // as half.
            EXPECT_NEAR(w.Music().volume, 0.5f, 0.05f);
            EXPECT_EQ(w.Music().Clip(), first) << "the old track plays on while it fades";
            w.world.Seconds(kFadeSeconds / 2 + 0.1);
        }
        EXPECT_EQ(w.Music().Clip(), kOtherTrack.name) << (sound == 0 ? "a silent track changes at once" : "");
        EXPECT_TRUE(w.Music().IsPlaying());
        EXPECT_EQ(w.Volumes(), std::vector<float>(3, static_cast<float>(sound)));
    }
}

TEST(AudioManager, TheTrackAlreadyPlayingChangesNothing) {
    AudioWorld w(1);
    w.world.Seconds(kFadeSeconds + 0.2);
    // The play count reveals a restart that the clip name and the final volume would hide: a
    // needless fade would be over after 1.2 s, with the same clip back at full volume.
    const std::uint32_t plays = w.Music().PlayCount();
    w.Audio().ChangeMusic(w.LevelMusic());
    w.Audio().UpdateMusic();
    // Checked before any time passes, since a fade begun by either call would already show 0.98.
    EXPECT_EQ(w.Music().volume, 1.0f);
    w.world.Seconds(kFadeSeconds + 0.2);
    EXPECT_EQ(w.Music().volume, 1.0f);
    EXPECT_EQ(w.Music().PlayCount(), plays) << "not started over";
}

TEST(AudioManager, TheNewestRequestWinsOverAChangeStillFading) {
    struct Case {
        const char* what;
        bool backToCurrent;
    };
    for (const Case& c : {Case{"back to the playing track", true}, Case{"on to a third track", false}}) {
        SCOPED_TRACE(c.what);
        AudioWorld w(1);
        w.world.Seconds(kFadeSeconds + 0.2);
        const AudioClip current{w.Music().Clip(), w.LevelMusic().length};
        const std::uint32_t plays = w.Music().PlayCount();
        w.Audio().ChangeMusic(kOtherTrack);
        w.world.Seconds(kFadeSeconds / 2);
        // This second request arrives while the first is about halfway through its fade, with the
        // old clip still playing.
        w.Audio().ChangeMusic(c.backToCurrent ? current : kThirdTrack);
        if (c.backToCurrent) {
            EXPECT_EQ(w.Music().volume, 1.0f) << "the fade is called off at once";
        }
        w.world.Seconds(2 * kFadeSeconds);
        EXPECT_EQ(w.Music().Clip(), c.backToCurrent ? current.name : kThirdTrack.name);
        // Going on to the third track adds exactly one start, so the track requested in between
        // never began. Going back adds none, as the current track was not interrupted.
        EXPECT_EQ(w.Music().PlayCount(), c.backToCurrent ? plays : plays + 1);
        EXPECT_EQ(w.Music().volume, 1.0f);
    }
}

TEST(AudioManager, SoundOffMutesAllThreeSourcesAtOnceAndOnRestoresThem) {
    AudioWorld w(1);
    w.world.Seconds(kFadeSeconds + 0.2);
    w.SetSound(0);
    EXPECT_EQ(w.Volumes(), std::vector<float>(3, 0.0f));
    // Time has to pass here, because a fade or track change still running could raise a volume
    // some steps after the mute.
    w.world.Seconds(1.0);
    EXPECT_EQ(w.Volumes(), std::vector<float>(3, 0.0f)) << "nothing brings a source back by itself";
    w.SetSound(1);
    EXPECT_EQ(w.Volumes(), std::vector<float>(3, 1.0f));
}

/// Which ambience clip started at which moment (s of game time), over `seconds` from the start.
std::vector<std::pair<double, std::string>> AmbienceStarts(std::optional<std::uint64_t> seed, double seconds) {
    AudioWorld w;
    // The seed is set after the constructor has loaded the scene and run one frame, so any draws
    // made by then came from the runtime's initial seed.
    if (seed) w.world.GetRuntime().GetRandom().Seed(*seed);
    std::vector<std::pair<double, std::string>> starts;
    AudioSource& ambience = *w.Audio().ambienceSource;
    // Counting from here leaves out any sound that started during construction.
    std::uint32_t plays = ambience.PlayCount();
    while (w.world.GetRuntime().GetClock().Time() < seconds) {
        w.world.Frames(1);
        // A change in the count marks a start. Comparing clip names would miss the same clip being
        // drawn twice in a row.
        if (ambience.PlayCount() == plays) continue;
        plays = ambience.PlayCount();
        starts.emplace_back(w.world.GetRuntime().GetClock().Time(), ambience.Clip());
        EXPECT_TRUE(std::any_of(w.Audio().ambienceSounds.begin(), w.Audio().ambienceSounds.end(),
                                [&](const AudioClip& c) { return c.name == ambience.Clip(); }))
            << ambience.Clip();
    }
    return starts;
}

TEST(AudioManager, AmbienceSoundsComeFromTheListAtMomentsTheSeedDecidesNeverOverOneAnother) {
    constexpr double kSeconds = 120.0;
    const auto starts = AmbienceStarts(std::nullopt, kSeconds);
    EXPECT_EQ(AmbienceStarts(std::nullopt, kSeconds), starts) << "the same seed, the same ambience";
    EXPECT_NE(AmbienceStarts(987654321u, kSeconds), starts);
    // Without at least two starts the loop below would compare nothing and pass.
    ASSERT_GE(starts.size(), 2u) << "in two minutes several sounds, each about two seconds after the last on average";
    for (std::size_t i = 1; i < starts.size(); ++i) {
        const float played = art::GameSoundClip(starts[i - 1].second).length;
        // Start times are read after a whole frame, so a measured gap can come out slightly
        // shorter than the clip. The 0.03 s absorbs that.
        EXPECT_GE(starts[i].first - starts[i - 1].first, played - 0.03) << "a sound starts only once the last has ended";
    }
}

}  // namespace
}  // namespace ember::core
