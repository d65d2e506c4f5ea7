/*
 * Checks that particles are a pure function of an effect's state: age, end of emission, lifetime,
 * seed and colour go in, and a list of puffs comes out with nothing remembered between calls. The
 * look library supplies the rates and colours by name and falls back to the sparks. The later
 * tests cover that library's stable references and the hash behind the scatter.
 */
#include "platform/render/particle_looks.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/render/particle_look_library.h"

namespace ember::render {
namespace {

// Looks of the tests' own, beside the built-in sparks.
ParticleLookLibrary TestLooks() {
    ParticleLookLibrary looks;
    looks.Set("burst", {.ratePerSecond = 120, .speed = 5.0f, .coneDegrees = 100});
    looks.Set("plume", {.ratePerSecond = 50, .speed = 1.2f, .coneDegrees = 25, .gravity = 2.5f});
    looks.Set("tinted", {.ratePerSecond = 45, .startColour = {0.7f, 0.55f, 1.0f, 1.0f}, .endColour = {0.3f, 0.8f, 1.0f, 0.0f}});
    return looks;
}

// Builds a library and a list for each call, so two equal results can only come from equal states.
std::vector<ParticleDraw> Puffs(const EffectState& state, glm::vec3 origin = glm::vec3(0.0f)) {
    const ParticleLookLibrary looks = TestLooks();
    std::vector<ParticleDraw> out;
    AddEffectParticles(looks, state, origin, out);
    return out;
}

TEST(ParticleLooks, PuffsLiveTheirLifetimeAfterEmissionStopsAndNoLonger) {
    const ParticleLookLibrary looks;
    const ParticleLook& sparks = looks.Find("sparks");
    struct Case {
        float age, emissionEnd;
        bool hasPuffs;
    };
    // Lifetime 0.5 s; emission stopped at 1 s.
    const Case kCases[] = {{0.0f, 0.0f, true}, {0.4f, 0.4f, true}, {1.2f, 1.0f, true}, {1.49f, 1.0f, true}, {1.51f, 1.0f, false}, {9.0f, 1.0f, false}};
    // A puff emitted at the last moment, 1 s, lives until 1.5 s. Age 1.49 therefore still shows
    // some and 1.51 shows none. At age 0 there is already a first puff, which is why the limit
    // below has one added to rate times lifetime.
    for (const Case& c : kCases) {
        const auto puffs = Puffs({.age = c.age, .emissionEnd = c.emissionEnd, .lifetime = 0.5f});
        EXPECT_EQ(!puffs.empty(), c.hasPuffs) << "age " << c.age;
        // Never more than were emitted in the last lifetime.
        EXPECT_LE(static_cast<float>(puffs.size()), sparks.ratePerSecond * 0.5f + 1.0f) << "age " << c.age;
    }
}

TEST(ParticleLooks, LongLivedLoopsStayUnderTheCap) {
    // At 120 puffs a second and 100 s of life, 12000 would be alive at once if nothing held the
    // number down.
    const auto puffs = Puffs({.look = "burst", .age = 600.0f, .emissionEnd = 600.0f, .lifetime = 100.0f});
    EXPECT_LE(puffs.size(), static_cast<std::size_t>(kMaxParticlesPerEffect));
    EXPECT_GT(puffs.size(), 0u);
}

TEST(ParticleLooks, BadStatesDrawNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // An age that is not a number or is negative, and a lifetime of zero or less, must each end in
    // an empty list.
    const EffectState kCases[] = {{.age = nan, .emissionEnd = 1.0f}, {.age = -1.0f, .emissionEnd = 1.0f},
                                  {.age = 0.5f, .emissionEnd = 1.0f, .lifetime = 0.0f}, {.age = 0.5f, .emissionEnd = 1.0f, .lifetime = -2.0f}};
    for (const EffectState& state : kCases) EXPECT_TRUE(Puffs(state).empty()) << state.age << " " << state.lifetime;
}

TEST(ParticleLooks, TheSameStateGivesTheSamePuffsAndSeedsScatterThem) {
    const EffectState state{.look = "plume", .age = 0.7f, .emissionEnd = 0.7f, .lifetime = 0.6f, .seed = 7};
    const auto once = Puffs(state, {1, 2, 3});
    const auto again = Puffs(state, {1, 2, 3});
    ASSERT_EQ(once.size(), again.size());
    for (std::size_t i = 0; i < once.size(); ++i) EXPECT_EQ(once[i].position, again[i].position);
    EffectState other = state;
    other.seed = 8;
    const auto scattered = Puffs(other, {1, 2, 3});
    ASSERT_EQ(scattered.size(), once.size());
    int moved = 0;
    for (std::size_t i = 0; i < once.size(); ++i) moved += scattered[i].position != once[i].position;
    // Only more than half need to move, so a few puffs may land on the same spot under both seeds.
    EXPECT_GT(moved, static_cast<int>(once.size()) / 2);
}

TEST(ParticleLooks, PuffsFadeAndTakeTheEffectColour) {
    const auto puffs = Puffs({.look = "tinted", .age = 2.0f, .emissionEnd = 2.0f, .lifetime = 1.0f, .colour = {1, 0, 1, 0.5f}});
    ASSERT_FALSE(puffs.empty());
    for (const ParticleDraw& puff : puffs) {
        // The effect colour multiplies the look's. Green is 0 whatever the look holds, and alpha
        // starts at 1 x 0.5 and falls towards 0, so it stays above 0 and at most 0.5 while a puff
        // lives.
        EXPECT_EQ(puff.colour.g, 0.0f);
        EXPECT_GT(puff.colour.a, 0.0f);
        EXPECT_LE(puff.colour.a, 0.5f);
    }
}

TEST(ParticleLooks, AnUnknownLookIsLoggedOnceAndDrawnAsSparks) {
    log::LogCapture capture;
    const ParticleLookLibrary looks;
    const ParticleLook& first = looks.Find("glitter_typo");
    const ParticleLook& second = looks.Find("glitter_typo");
    // The addresses are compared, so the fallback has to be the stored sparks and not a copy of
    // them.
    EXPECT_EQ(&first, &looks.Find("sparks"));
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(std::count_if(capture.Lines().begin(), capture.Lines().end(),
                            [](const std::string& line) { return line.find("glitter_typo") != std::string::npos; }),
              1);
}

TEST(ParticleLooks, ARegisteredNameIsReplacedInPlaceAndFoundLooksStayValidWhenTheLibraryMoves) {
    ParticleLookLibrary looks;
    looks.Set("swap", {.speed = 1.0f});
    const ParticleLook& found = looks.Find("swap");
    // Adds enough entries to make a container that moves its elements as it grows break the
    // reference held in found.
    for (int i = 0; i < 100; ++i) looks.Set("filler" + std::to_string(i), {});
    looks.Set("swap", {.speed = 2.0f});
    EXPECT_EQ(&looks.Find("swap"), &found);
    EXPECT_EQ(found.speed, 2.0f);
    const ParticleLookLibrary moved = std::move(looks);  // as the render assets are handed over
    EXPECT_EQ(&moved.Find("swap"), &found);
    // TestLooks has no "swap", so Find falls back to the sparks, whose speed is the default one
    // and not the 2 set above.
    EXPECT_EQ(TestLooks().Find("swap").speed, ParticleLook{}.speed) << "another library knows none of these";
}

TEST(ParticleLooks, HashToUnitStaysInRangeAndSpreads) {
    double sum = 0.0;
    constexpr std::uint32_t kSamples = 4096;
    for (std::uint32_t i = 0; i < kSamples; ++i) {
        const float value = HashToUnit(3, i);
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
        sum += value;
    }
    // For 4096 even samples the mean strays by about 0.0045, so 0.03 leaves ample room while still
    // catching a lopsided hash.
    EXPECT_NEAR(sum / kSamples, 0.5, 0.03);
}

}  // namespace
}  // namespace ember::render
