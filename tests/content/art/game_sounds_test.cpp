/*
 * Synthesizes every listed game sound from its name and checks the samples themselves: loudness,
 * length, and how the clip ends or loops. A sound's kind is read from the prefix of its name
 * alone, and PeakOf measures the clip against that kind's loudness band. The listed clip from
 * GameSoundClip is then held against what was really synthesized, so the two cannot drift apart.
 */
#include "content/art/game_sounds.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "content/art/game_music.h"

namespace ember::art {
namespace {

int PeakOf(const synth::Clip& clip) {
    int peak = 0;
    // Widening to int before abs matters: -32768 has no positive twin in 16 bits, but gives 32768
    // here. Samples {-300, 200} give a peak of 300, and an empty clip gives 0.
    for (std::int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

bool IsMusic(const std::string& name) { return name.starts_with("music_"); }
bool IsAmbience(const std::string& name) { return name.starts_with("ambience_"); }

TEST(GameSounds, EveryClipIsStereoAtItsKindsLoudnessAndAsLongAsItsListedLength) {
    for (const std::string& name : GameSoundNames()) {
        const synth::Clip clip = SynthesizeGameSound(name);
        ASSERT_FALSE(clip.samples.empty()) << name;
        EXPECT_EQ(clip.samples.size() % synth::kChannels, 0u) << name;
        // Effects stand out, music sits under them and ambience under the music.
        const int peak = PeakOf(clip);
        // Both bounds are exclusive, so an effect that touches full scale at 32767 fails. Any name
        // with neither prefix is held to the effects' band.
        const auto [low, high] = IsMusic(name) ? std::pair{14000, 18000} : IsAmbience(name) ? std::pair{3000, 11000} : std::pair{20000, 32767};
        EXPECT_GT(peak, low) << name;
        EXPECT_LT(peak, high) << name;
        EXPECT_EQ(clip.isLoop, IsMusic(name)) << name;
        // Samples are interleaved by channel, so dividing by the channel count gives the number of
        // moments in time: 2000 stereo samples last 1000 ticks of the sample rate.
        const float seconds = static_cast<float>(clip.samples.size() / synth::kChannels) / synth::kSampleRate;
        EXPECT_FLOAT_EQ(GameSoundClip(name).length, seconds) << name << ": the sources play it as long as it lasts";
    }
}

TEST(GameSounds, LoopsJoinWithoutAClickAndOneShotsEndInSilence) {
    for (const std::string& name : GameSoundNames()) {
        const synth::Clip clip = SynthesizeGameSound(name);
        const std::size_t n = clip.samples.size();
        if (!clip.isLoop) {
            EXPECT_LT(std::abs(static_cast<int>(clip.samples[n - 1])), 200) << name;
            EXPECT_LT(std::abs(static_cast<int>(clip.samples[0])), 200) << name;
            continue;
        }
        // Across the seam the wave moves no more than it does anywhere inside the loop.
        for (std::size_t c = 0; c < synth::kChannels; ++c) {
            // Channels are compared separately because neighbours in the array belong to different
            // ones. In stereo, channel 1 compares sample 3 with 1, then 5 with 3, and at the seam
            // sample 1 with the last.
            int steepest = 0;
            for (std::size_t i = c + synth::kChannels; i < n; i += synth::kChannels) {
                steepest = std::max(steepest, std::abs(clip.samples[i] - clip.samples[i - synth::kChannels]));
            }
            EXPECT_LE(std::abs(clip.samples[c] - clip.samples[n - synth::kChannels + c]), steepest) << name << " channel " << c;
        }
    }
}

TEST(GameSounds, EveryLocationTrackIsAGentleLoopOfItsOwn) {
    std::vector<std::vector<std::int16_t>> seen;
    for (const std::string& name : MusicTrackNames()) {
        const synth::Clip clip = SynthesizeGameSound(name);
        const float seconds = GameSoundClip(name).length;
        EXPECT_GE(seconds, 20.0f) << name << ": long enough not to weary over an hour";
        EXPECT_LE(seconds, 40.0f) << name << ": short enough to keep the memory small";
        // Each track is compared with those before it, which covers every pair once.
        for (const auto& other : seen) EXPECT_NE(clip.samples, other) << name;
        seen.push_back(clip.samples);
    }
}

TEST(GameSounds, AnUnknownNameGivesAnEmptyClipOfNoLength) {
    // The music prefix alone is not enough to produce a sound.
    EXPECT_TRUE(SynthesizeGameSound("music_moon").samples.empty());
    EXPECT_EQ(GameSoundClip("music_moon").length, 0.0f);
}

}  // namespace
}  // namespace ember::art
