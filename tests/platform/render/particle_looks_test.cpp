/*
 * Checks that the puffs of an effect follow from its EffectState alone: age, end of emission,
 * lifetime, look, colour and seed go in, and a list of particles comes out. Nothing is stepped
 * between calls, so a test can ask for any age directly. Looks are found by name in a registry
 * that outlives the single test, so the tests register looks under names of their own and put them
 * in place before use.
 */
#include "platform/render/particle_looks.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/log/log.h"

namespace ember::render {
namespace {

// Looks of the tests' own, beside the built-in sparks.
void RegisterTestLooks() {
    RegisterParticleLook("burst", {.ratePerSecond = 120, .speed = 5.0f, .coneDegrees = 100});
    RegisterParticleLook("plume", {.ratePerSecond = 50, .speed = 1.2f, .coneDegrees = 25, .gravity = 2.5f});
    RegisterParticleLook("tinted", {.ratePerSecond = 45, .startColour = {0.7f, 0.55f, 1.0f, 1.0f}, .endColour = {0.3f, 0.8f, 1.0f, 0.0f}});
}

std::vector<ParticleDraw> Puffs(const EffectState& state, glm::vec3 origin = glm::vec3(0.0f)) {
    // Registering on each call lets every test run alone or in any order. Repeating it is harmless
    // because a known name is replaced, not added again.
    RegisterTestLooks();
    std::vector<ParticleDraw> out;
    AddEffectParticles(state, origin, out);
    return out;
}

TEST(ParticleLooks, PuffsLiveTheirLifetimeAfterEmissionStopsAndNoLonger) {
    const ParticleLook& sparks = FindParticleLook("sparks");
    struct Case {
        float age, emissionEnd;
        bool hasPuffs;
    };
    // Lifetime 0.5 s; emission stopped at 1 s.
    const Case kCases[] = {{0.0f, 0.0f, true}, {0.4f, 0.4f, true}, {1.2f, 1.0f, true}, {1.49f, 1.0f, true}, {1.51f, 1.0f, false}, {9.0f, 1.0f, false}};
    // A puff emitted at 1 s with a lifetime of 0.5 s is gone at 1.5 s, which is why the cases sit
    // at 1.49 and 1.51. The first case asks for a puff at the very start of emission.
    for (const Case& c : kCases) {
        // The state names no look, and the count is held against the rate of "sparks". The extra
        // one in that bound is there because evenly spaced puffs can sit on both ends of the time
        // window.
        const auto puffs = Puffs({.age = c.age, .emissionEnd = c.emissionEnd, .lifetime = 0.5f});
        EXPECT_EQ(!puffs.empty(), c.hasPuffs) << "age " << c.age;
        // Never more than were emitted in the last lifetime.
        EXPECT_LE(static_cast<float>(puffs.size()), sparks.ratePerSecond * 0.5f + 1.0f) << "age " << c.age;
    }
}

TEST(ParticleLooks, LongLivedLoopsStayUnderTheCap) {
    // At 120 puffs a second and a lifetime of 100 s, 12,000 would be alive at once without the
    // cap.
    const auto puffs = Puffs({.look = "burst", .age = 600.0f, .emissionEnd = 600.0f, .lifetime = 100.0f});
    EXPECT_LE(puffs.size(), static_cast<std::size_t>(kMaxParticlesPerEffect));
    // Reaching the cap must thin the effect, not blank it.
    EXPECT_GT(puffs.size(), 0u);
}

TEST(ParticleLooks, BadStatesDrawNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Any one bad value is enough to draw nothing, even when the other fields describe a running
    // effect.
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
    // The seed may change where puffs are but not how many there are; the loop below also relies
    // on equal sizes when it indexes both lists.
    ASSERT_EQ(scattered.size(), once.size());
    int moved = 0;
    // The comparison adds 0 or 1, so this counts the puffs that differ. More than half must have
    // moved, which leaves room for a few that happen to coincide.
    for (std::size_t i = 0; i < once.size(); ++i) moved += scattered[i].position != once[i].position;
    EXPECT_GT(moved, static_cast<int>(once.size()) / 2);
}

TEST(ParticleLooks, PuffsFadeAndTakeTheEffectColour) {
    // The effect colour multiplies the look's own: its zero green wipes out the look's green, and
    // its alpha of 0.5 caps a look that starts at 1. The look ends at alpha 0, so puffs at the
    // very end of their life must be left out for the alpha to stay above zero.
    const auto puffs = Puffs({.look = "tinted", .age = 2.0f, .emissionEnd = 2.0f, .lifetime = 1.0f, .colour = {1, 0, 1, 0.5f}});
    ASSERT_FALSE(puffs.empty());
    for (const ParticleDraw& puff : puffs) {
        EXPECT_EQ(puff.colour.g, 0.0f);
        EXPECT_GT(puff.colour.a, 0.0f);
        EXPECT_LE(puff.colour.a, 0.5f);
    }
}

TEST(ParticleLooks, AnUnknownLookIsLoggedOnceAndDrawnAsSparks) {
    log::LogCapture capture;
    const ParticleLook& first = FindParticleLook("glitter_typo");
    const ParticleLook& second = FindParticleLook("glitter_typo");
    // Addresses are compared, so the fallback has to be the registered sparks entry itself and not
    // a copy of it.
    EXPECT_EQ(&first, &FindParticleLook("sparks"));
    EXPECT_EQ(&second, &first);
    // Only lines naming this look are counted, so other log output cannot disturb the result. The
    // name must not be looked up earlier in the process, as that would use up its one report.
    EXPECT_EQ(std::count_if(capture.Lines().begin(), capture.Lines().end(),
                            [](const std::string& line) { return line.find("glitter_typo") != std::string::npos; }),
              1);
}

TEST(ParticleLooks, ARegisteredNameIsReplacedInPlaceAndFoundLooksStayValid) {
    RegisterParticleLook("swap", {.speed = 1.0f});
    const ParticleLook& found = FindParticleLook("swap");
    // A hundred additions force the registry to grow. Storage that moves its elements when growing
    // would leave the reference taken above dangling.
    for (int i = 0; i < 100; ++i) RegisterParticleLook("filler" + std::to_string(i), {});
    RegisterParticleLook("swap", {.speed = 2.0f});
    EXPECT_EQ(&FindParticleLook("swap"), &found);
    // Reading through the old reference shows the new speed, so replacement has to write into the
    // existing entry.
    EXPECT_EQ(found.speed, 2.0f);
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
    // For 4096 even draws the mean strays from 0.5 by about 0.005, so 0.03 is a wide margin that
    // still catches a lopsided hash.
    EXPECT_NEAR(sum / kSamples, 0.5, 0.03);
}

}  // namespace
}  // namespace ember::render
