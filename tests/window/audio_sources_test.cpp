/*
 * Tests the two halves of sound output, which meet in AudioSourceState. AudioSourceChannels
 * gathers the scene's sources into a list in which a source's place is its channel, and AudioOut
 * starts and stops clips from such a list. In both, playCount tells a new Play from a sound that
 * is still going. The channel tests run on the world's simulated time; the AudioOut tests write
 * their states by hand and wait on the real clock, because clips are made in the background and
 * the mixer keeps its own time.
 */
#include "platform/front/audio_sources.h"

#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/runtime/game_object.h"
#include "support/test_world.h"

namespace ember::front {
namespace {

// Every clip is 2 s long, which the timings in the restart test rely on.
AudioSource& AddSource(Scene& scene, const char* clip, bool loops) {
    auto& source = scene.CreateObject(clip).AddComponent<AudioSource>(clip, 2.0f);
    source.loop = loops;
    return source;
}

TEST(AudioSourceChannels, ASourceKeepsItsChannelWhileOthersComeAndGo) {
    testing::TestWorld world;
    Scene& scene = world.GetScene();
    AudioSourceChannels channels;
    AudioSource& music = AddSource(scene, "music_lobby", true);
    music.Play();
    AudioSource& coin = AddSource(scene, "coin", false);
    coin.Play();
    auto states = channels.Gather(world.GetRuntime());
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].clip, "music_lobby");
    EXPECT_EQ(states[1].clip, "coin");

    coin.Object().SetActive(false);  // its object hidden: the channel falls silent, the music stays put
    states = channels.Gather(world.GetRuntime());
    EXPECT_EQ(states[0].clip, "music_lobby");
    EXPECT_TRUE(states[0].isPlaying);
    EXPECT_FALSE(states[1].isPlaying);

    AudioSource& hit = AddSource(scene, "hit", false);
    hit.Play();
    // Channel 0 falls silent in the same Gather that places the hit. The hit still has to go to
    // channel 1, which was already free in the call before.
    music.Object().SetActive(false);
    states = channels.Gather(world.GetRuntime());
    ASSERT_EQ(states.size(), 2u);  // the hit took the free channel; no third one was needed
    EXPECT_FALSE(states[0].isPlaying);
    EXPECT_EQ(states[1].clip, "hit");
    EXPECT_TRUE(states[1].isPlaying);

    music.Object().SetActive(true);
    music.Play();
    states = channels.Gather(world.GetRuntime());
    // Nothing took channel 0 while the music was hidden, so the music returns to it and the hit
    // stays where it is.
    EXPECT_EQ(states[0].clip, "music_lobby");
    EXPECT_EQ(states[1].clip, "hit");
}

TEST(AudioSourceChannels, PlayingAgainStartsOverButALoopWrappingDoesNot) {
    testing::TestWorld world;
    AudioSourceChannels channels;
    AudioSource& shot = AddSource(world.GetScene(), "coin", false);
    AudioSource& loop = AddSource(world.GetScene(), "ambience_wind", true);
    shot.Play();
    loop.Play();
    auto counts = [&] {
        // The reference works whether Gather returns a value or its own list, and the counts are
        // copied out before the next call can change them.
        const auto& states = channels.Gather(world.GetRuntime());
        return std::pair{states[0].playCount, states[1].playCount};
    };
    const auto first = counts();
    world.Seconds(1.0);
    EXPECT_EQ(counts(), first) << "still playing: no restart";
    shot.Play();  // again while it sounds
    // The shot restarted at 1.0 s and sounds until 3.0 s, so at 2.5 s it is still playing while
    // the loop has passed its 2 s end.
    world.Seconds(1.5);  // the 2 s loop wraps meanwhile
    const auto second = counts();
    EXPECT_EQ(second.first, first.first + 1);
    EXPECT_EQ(second.second, first.second);
    world.Seconds(2.0);  // the one-shot ends
    EXPECT_FALSE(channels.Gather(world.GetRuntime())[0].isPlaying);
    shot.Play();
    // Two more plays than at first: one cut into the running sound, the other came after it had
    // ended.
    EXPECT_EQ(counts().first, first.first + 2);
}

TEST(AudioSourceChannels, VolumesAreClampedAndScaled) {
    testing::TestWorld world;
    AudioSourceChannels channels;
    struct Case {
        float volume, scale, want;
    };
    // Scaling gives 0.8 * 0.25 = 0.2. Too loud a volume stops at 1, and a negative one becomes
    // silence.
    const Case kCases[] = {{0.8f, 1.0f, 0.8f}, {0.8f, 0.25f, 0.2f}, {3.0f, 1.0f, 1.0f}, {-1.0f, 1.0f, 0.0f}};
    AudioSource& source = AddSource(world.GetScene(), "music_lobby", true);
    source.Play();
    for (const Case& c : kCases) {
        // The source is never played again, so each Gather must read the volume afresh.
        source.volume = c.volume;
        EXPECT_FLOAT_EQ(channels.Gather(world.GetRuntime(), c.scale)[0].volume, c.want) << c.volume << " x " << c.scale;
    }
}

TEST(AudioOut, AOneShotPlaysOncePerPlayEvenWhileItsSourceStillReadsPlaying) {
    // Must come before Open, since SDL chooses its driver when audio starts up. The final 1
    // replaces a value already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // no sound device is needed, and none is heard
    auto audio = AudioOut::Open({.makeClips = [] {
        synth::Buffer blip(0.1f);
        synth::Sweep(blip, 0.0f, 0.05f, 1400.0f, 900.0f, 1.0f);
        return std::vector<synth::Clip>{synth::ToClip("blip", blip, false)};
    }});
    ASSERT_FALSE(audio->IsSilent());
    // isPlaying stays true long after the short clip has ended, so only playCount can tell
    // AudioOut whether to start it again.
    std::vector<AudioSourceState> sources = {{.clip = "blip", .isPlaying = true, .volume = 1.0f, .loops = false, .playCount = 1}};
    auto runFor = [&](std::chrono::milliseconds span) {
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end) {
            audio->Apply(sources, 0.01f);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    };
    // The clips are made in the background: wait for the first start.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (audio->StartCount() == 0 && std::chrono::steady_clock::now() < deadline) runFor(std::chrono::milliseconds(20));
    ASSERT_EQ(audio->StartCount(), 1u);
    runFor(std::chrono::milliseconds(800));  // far longer than a click: the mixer has finished it
    // A finished clip must not start again merely because its source still reads as playing.
    EXPECT_EQ(audio->StartCount(), 1u);
    sources[0].playCount = 2;
    runFor(std::chrono::milliseconds(50));
    EXPECT_EQ(audio->StartCount(), 2u);
    // The count stays at 2 from here on, so the third start comes from the stop and the new play
    // alone. The 50 ms in between lets Apply see the stop.
    sources[0].isPlaying = false;
    runFor(std::chrono::milliseconds(50));
    sources[0].isPlaying = true;  // stopped and played again
    runFor(std::chrono::milliseconds(50));
    EXPECT_EQ(audio->StartCount(), 3u);
}

TEST(AudioOut, AClipMadeOnDemandPlaysOnceMadeAndIsLetGoWhenNoSourceNamesIt) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The list made up front is empty, so each clip asked for has to come from makeClip.
    auto audio = AudioOut::Open({.makeClips = [] { return std::vector<synth::Clip>{}; },
                                 .makeClip = [](std::string_view name) {
                                     // An unknown name gives a clip without samples instead of an
                                     // error.
                                     if (name != "tone") return synth::Clip{std::string(name), {}, false};
                                     synth::Buffer tone(2.0f);
                                     synth::Pluck(tone, 0.0f, 2.0f, 440.0f, 1.0f);
                                     return synth::ToClip("tone", tone, true);
                                 }});
    ASSERT_FALSE(audio->IsSilent());
    std::vector<AudioSourceState> sources = {{.clip = "tone", .isPlaying = true, .volume = 1.0f, .loops = true, .playCount = 1}};
    // Giving up after 60 s is not a failure in itself, so each use is followed by a check of what
    // it waited for.
    auto applyUntil = [&](auto isDone) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!isDone() && std::chrono::steady_clock::now() < deadline) {
            audio->Apply(sources, 0.01f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    applyUntil([&] { return audio->StartCount() == 1; });
    ASSERT_EQ(audio->StartCount(), 1u);
    EXPECT_EQ(audio->HeldOnDemandCount(), 1u);
    sources[0].clip = "nothing";  // unknown: made once, found empty, never started
    applyUntil([&] { return audio->HeldOnDemandCount() == 0; });
    EXPECT_EQ(audio->HeldOnDemandCount(), 0u) << "the music no source names is let go";
    // More calls give the empty clip time to start by mistake; the count must stay at the one
    // start of the tone.
    for (int i = 0; i < 20; ++i) audio->Apply(sources, 0.01f);
    EXPECT_EQ(audio->StartCount(), 1u);
}

}  // namespace
}  // namespace ember::front
