#include "platform/synth/clip_synth.h"

#include <gtest/gtest.h>

namespace ember::synth {
namespace {

// Voices of every kind, several across the 1.5 s window edges and past the loop's end.
void PlayVoices(Buffer& b) {
    Pluck(b, 0.0f, 0.4f, Note(0), 0.7f, -0.5f);
    Pluck(b, 1.3f, 0.6f, Note(7), 0.9f, 0.4f);
    Pad(b, 0.5f, 2.3f, Note(-12), 0.4f, 0.2f);
    Sweep(b, 1.45f, 0.3f, 300.0f, 900.0f, 0.8f, 0.5f);
    Pluck(b, 2.9f, 0.9f, Note(3), 1.2f);
}

TEST(RenderLoop, GivesTheSamplesOfOneWholeBufferWithItsTailWrapped) {
    struct Case {
        float loopSeconds, totalSeconds;
    };
    const Case kCases[] = {
        {3.2f, 3.6f},  // a tail shorter than the loop, several windows
        {1.0f, 3.8f},  // the tail goes round the loop more than once
        {0.0f, 1.8f},  // no loop: the whole sound
    };
    for (const Case& c : kCases) {
        Buffer whole(c.totalSeconds);
        PlayVoices(whole);
        WrapTail(whole, c.loopSeconds);
        const Clip expected = ToClip("x", whole, true, 0.6f);
        const Clip made = RenderLoop("x", c.loopSeconds, c.totalSeconds, PlayVoices, 0.6f);
        EXPECT_EQ(made.name, "x");
        EXPECT_TRUE(made.isLoop);
        ASSERT_EQ(made.samples.size(), expected.samples.size()) << c.loopSeconds;
        EXPECT_TRUE(made.samples == expected.samples) << "loop " << c.loopSeconds << " s of " << c.totalSeconds << " s";
    }
}

}  // namespace
}  // namespace ember::synth
