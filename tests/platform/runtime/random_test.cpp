/*
 * Checks seeded number drawing and half-to-even rounding. Generators built from chosen seeds are
 * drawn from and compared by range or by whole sequences, because two different seeds may still
 * agree on a single draw. The last random test goes through PlatformHost, so it also covers the
 * seed's path from the description to the runtime's generator.
 */
#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/random.h"
#include "platform/host/platform_host.h"
#include "platform/runtime/runtime.h"

namespace ember {
namespace {

TEST(Random, IntegerRangesExcludeTheUpperEndAndFloatRangesIncludeBoth) {
    Random random(7);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        const int value = random.Range(3, 6);
        ASSERT_GE(value, 3);
        ASSERT_LT(value, 6);
        // With three possible values and 2000 draws, never seeing 3 would mean that the lower end
        // is left out.
        sawLow |= value == 3;
        const float f = random.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow);
    EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
}

TEST(Random, EmptyAndReversedRangesAreSafe) {
    Random random(7);
    EXPECT_EQ(random.Range(4, 4), 4) << "an empty integer range returns its lower end";
    for (int i = 0; i < 200; ++i) {
        const int value = random.Range(10, 5);  // reversed: draws in [5, 10)
        ASSERT_GE(value, 5);
        ASSERT_LT(value, 10);
        const float f = random.Range(2.0f, -2.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 2.0f);
    }
    // The span here is 2^32 - 1, which does not fit in an int, so the width cannot be computed as
    // a plain int difference.
    const int wide = random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(Random, TheSameSeedRepeatsTheSameDraws) {
    Random a(99), b(99);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

// Takes the generator by reference and advances it by 32 draws, so a second call on the same
// generator continues the sequence.
std::vector<int> Draws(Random& random) {
    std::vector<int> draws;
    for (int i = 0; i < 32; ++i) draws.push_back(random.Range(0, 1000));
    return draws;
}

TEST(Random, AnotherSeedGivesOtherDraws) {
    // Pairs that differ in the low bits, in the high 32 bits only, and 0 against 1.
    constexpr std::pair<std::uint64_t, std::uint64_t> kPairs[] = {{1, 2}, {3, 3 + (std::uint64_t{1} << 32)}, {0, 1}};
    for (const auto& [left, right] : kPairs) {
        Random a(left), b(right);
        EXPECT_NE(Draws(a), Draws(b)) << left << " and " << right;
    }
}

TEST(Random, TheRuntimeDrawsFromTheSeedItIsGiven) {
    PlatformHost five(PlatformDesc{.runtime = {.seed = 5}});
    PlatformHost six(PlatformDesc{.runtime = {.seed = 6}});
    // A bare generator matches only if the host passes the seed on unchanged and no draw is taken
    // before the test's first.
    Random alone(5);
    const std::vector<int> fromFive = Draws(five.GetRuntime().GetRandom());
    EXPECT_EQ(fromFive, Draws(alone));
    EXPECT_NE(fromFive, Draws(six.GetRuntime().GetRandom()));
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    struct Case { double in; long want; };
    constexpr Case kCases[] = {{0.5, 0},   {1.5, 2},  {2.5, 2},  {-0.5, 0}, {-1.5, -2},
                               {-2.5, -2}, {2.4, 2},  {2.6, 3},  {-2.6, -3}, {7.0, 7}};
    // A tie goes to the even side, so 1.5 and 2.5 both give 2, while 2.6 is no tie and gives 3.
    for (const auto& [in, want] : kCases) EXPECT_EQ(RoundHalfEven(in), want) << "in = " << in;
}

}  // namespace
}  // namespace ember
