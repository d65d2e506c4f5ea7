#include "content/art/game_sounds.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace ember::art {
namespace {

TEST(GameSounds, EveryClipIsAudibleStereoAndWithinHeadroom) {
    for (const std::string& name : GameSoundNames()) {
        const synth::Clip clip = SynthesizeGameSound(name);
        ASSERT_FALSE(clip.samples.empty()) << name;
        EXPECT_EQ(clip.samples.size() % synth::kChannels, 0u) << name;
        int peak = 0;
        for (std::int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 20000) << name << " is loud enough to hear";
        EXPECT_LT(peak, 32767) << name << " never clips";
        EXPECT_EQ(clip.isLoop, name.starts_with("music_") || name.starts_with("ambience_")) << name;
    }
}

TEST(GameSounds, LoopsJoinWithoutAClickAndOneShotsEndInSilence) {
    constexpr int kMaxJump = 3000;  // of 32767: larger steps across the seam are heard as a click
    for (const std::string& name : GameSoundNames()) {
        const synth::Clip clip = SynthesizeGameSound(name);
        const std::size_t n = clip.samples.size();
        if (clip.isLoop) {
            for (std::size_t c = 0; c < 2; ++c) EXPECT_LT(std::abs(clip.samples[n - 2 + c] - clip.samples[c]), kMaxJump) << name;
        } else {
            EXPECT_LT(std::abs(static_cast<int>(clip.samples[n - 1])), 200) << name;
        }
    }
}

TEST(GameSounds, AnUnknownNameGivesAnEmptyClip) { EXPECT_TRUE(SynthesizeGameSound("music_moon").samples.empty()); }

}  // namespace
}  // namespace ember::art
