/*
 * Computes an effect's live puffs directly from its age, keeping nothing between calls.
 * AddEffectParticles works out which puff numbers can still be alive, and each number, hashed with
 * the effect's seed, gives that puff its fixed direction.
 */
#include "platform/render/particle_looks.h"

#include <algorithm>
#include <cmath>

#include "platform/render/particle_look_library.h"

namespace ember::render {
namespace {

constexpr float kPi = 3.14159265f;

// A well-mixed 32-bit hash (the "lowbias32" finaliser), so neighbouring puffs fly apart.
std::uint32_t Mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

// Two hashes, under `seed` and `seed + 1`, pick the height on the cap and the turn around world
// up. A 60 degree cone has cosMax 0.5, so cosTheta lies between 0.5 and 1.
glm::vec3 Direction(std::uint32_t seed, std::int64_t index, float coneDegrees) {
    const auto i = static_cast<std::uint32_t>(index);
    const float cosMax = std::cos(std::clamp(coneDegrees, 0.0f, 180.0f) * kPi / 180.0f);
    const float cosTheta = 1.0f - HashToUnit(seed, i) * (1.0f - cosMax);  // even over the cap's area
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = HashToUnit(seed + 1u, i) * 2.0f * kPi;
    return {sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
}

}  // namespace

float HashToUnit(std::uint32_t seed, std::uint32_t index) {
    const std::uint32_t bits = Mix(seed ^ Mix(index * 0x9e3779b9u));
    return static_cast<float>(bits >> 8) / static_cast<float>(1u << 24);  // 24 bits: exact in a float
}

void AddEffectParticles(const ParticleLookLibrary& looks, const EffectState& state, glm::vec3 origin, std::vector<ParticleDraw>& out) {
    const ParticleLook& look = looks.Find(state.look);
    // The negated comparison also turns away a NaN age.
    if (look.ratePerSecond <= 0.0f || state.lifetime <= 0.0f || !(state.age >= 0.0f)) return;
    const double rate = look.ratePerSecond;
    const double emittedUntil = std::min(state.age, std::max(state.emissionEnd, 0.0f));
    // Puff i is born at i / rate; the ones alive now were born within the last lifetime.
    const auto last = static_cast<std::int64_t>(std::floor(emittedUntil * rate));
    // At rate 40, lifetime 0.5 and age 1, still emitting, the range is 20 to 40; had emission
    // ended at 0.75, `last` would be 30. Once all have expired, `first` passes `last` and the loop
    // does not run.
    auto first = static_cast<std::int64_t>(std::ceil((static_cast<double>(state.age) - state.lifetime) * rate));
    // Over the cap the oldest puffs are dropped: with `last` at 1000 the range starts no earlier
    // than 809, which leaves 192.
    first = std::max<std::int64_t>({first, 0, last - kMaxParticlesPerEffect + 1});
    for (std::int64_t i = first; i <= last; ++i) {
        const auto t = static_cast<float>(static_cast<double>(state.age) - static_cast<double>(i) / rate);
        if (t < 0.0f || t > state.lifetime) continue;
        const float f = t / state.lifetime;
        const glm::vec3 velocity = Direction(state.seed, i, look.coneDegrees) * look.speed;
        ParticleDraw puff;
        puff.position = origin + velocity * t + glm::vec3(0.0f, 0.5f * look.gravity * t * t, 0.0f);
        puff.size = glm::mix(look.startSize, look.endSize, f);
        puff.colour = glm::mix(look.startColour, look.endColour, f) * state.colour;
        if (puff.colour.a <= 0.0f) continue;
        out.push_back(puff);
    }
}

}  // namespace ember::render
