#pragma once
// The one seedable random generator. Every draw in the game goes through it, so a run started
// with the same seed repeats exactly.
#include <cstdint>
#include <random>

namespace ember {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);

    /// A float in [min, max], both ends included; reversed ends draw between them.
    float Range(float min, float max);
    /// An int in [min, max): the upper end excluded; an empty range returns `min`;
    /// reversed ends draw in [max, min).
    int Range(int min, int max);
    /// A float in [0, 1].
    float Value();

private:
    std::uint32_t Next() { return static_cast<std::uint32_t>(engine_()); }
    std::mt19937 engine_;  // the engine's sequence is fixed by the standard; our mapping is ours
};

/// splitmix64's finaliser: seeds that differ by little give unrelated streams. Each side stream
/// (the ad network, the monkey, an autoplay session) mixes the run's seed with its own offset.
[[nodiscard]] constexpr std::uint64_t MixSeed(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

/// Rounds to the nearest integer; a half goes to the even neighbour (2.5 -> 2, 3.5 -> 4).
long RoundHalfEven(double value);

}  // namespace ember
