#include "platform/render/particle_looks.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>

#include "platform/log/log.h"

namespace ember::render {
namespace {

constexpr float kPi = 3.14159265f;

struct NamedLook {
    std::string_view name;
    ParticleLook look;
};

const NamedLook kLooks[] = {
    {"sparks", {}},
    {"fire", {.ratePerSecond = 50, .speed = 1.2f, .coneDegrees = 25, .gravity = 2.5f, .startSize = 0.5f, .endSize = 0.15f,
              .startColour = {1.0f, 0.8f, 0.3f, 0.9f}, .endColour = {0.9f, 0.15f, 0.05f, 0.0f}}},
    {"smoke", {.ratePerSecond = 16, .speed = 0.8f, .coneDegrees = 30, .gravity = 0.6f, .startSize = 0.4f, .endSize = 1.2f,
               .startColour = {0.55f, 0.52f, 0.5f, 0.55f}, .endColour = {0.4f, 0.4f, 0.42f, 0.0f}}},
    {"dust", {.ratePerSecond = 24, .speed = 1.0f, .coneDegrees = 80, .gravity = -1.0f, .startSize = 0.25f, .endSize = 0.6f,
              .startColour = {0.78f, 0.68f, 0.5f, 0.6f}, .endColour = {0.7f, 0.62f, 0.48f, 0.0f}}},
    {"magic", {.ratePerSecond = 45, .speed = 1.6f, .coneDegrees = 90, .gravity = 1.0f, .startSize = 0.3f, .endSize = 0.05f,
               .startColour = {0.7f, 0.55f, 1.0f, 1.0f}, .endColour = {0.3f, 0.8f, 1.0f, 0.0f}}},
    {"coins", {.ratePerSecond = 20, .speed = 4.0f, .coneDegrees = 35, .gravity = -9.0f, .startSize = 0.3f, .endSize = 0.25f,
               .startColour = {1.0f, 0.88f, 0.3f, 1.0f}, .endColour = {1.0f, 0.7f, 0.1f, 0.0f}}},
    {"cloud", {.ratePerSecond = 60, .speed = 1.4f, .coneDegrees = 120, .gravity = 0.4f, .startSize = 0.45f, .endSize = 1.0f,
               .startColour = {1.0f, 1.0f, 1.0f, 0.85f}, .endColour = {0.92f, 0.94f, 1.0f, 0.0f}}},
    {"hit", {.ratePerSecond = 120, .speed = 5.0f, .coneDegrees = 100, .gravity = -4.0f, .startSize = 0.3f, .endSize = 0.05f,
             .startColour = {1.0f, 1.0f, 0.85f, 1.0f}, .endColour = {1.0f, 0.5f, 0.2f, 0.0f}}},
};

// A well-mixed 32-bit hash (the "lowbias32" finaliser), so neighbouring puffs fly apart.
std::uint32_t Mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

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

const ParticleLook& FindParticleLook(std::string_view name) {
    for (const NamedLook& named : kLooks) {
        if (named.name == name) return named.look;
    }
    static std::mutex mutex;
    static std::set<std::string, std::less<>> reported;
    std::lock_guard lock(mutex);
    if (reported.insert(std::string(name)).second) log::Linef("No particle look: {}", name);
    return kLooks[0].look;
}

void AddEffectParticles(const EffectState& state, glm::vec3 origin, std::vector<ParticleDraw>& out) {
    const ParticleLook& look = FindParticleLook(state.look);
    if (look.ratePerSecond <= 0.0f || state.lifetime <= 0.0f || !(state.age >= 0.0f)) return;
    const double rate = look.ratePerSecond;
    const double emittedUntil = std::min(state.age, std::max(state.emissionEnd, 0.0f));
    // Puff i is born at i / rate; the ones alive now were born within the last lifetime.
    const auto last = static_cast<std::int64_t>(std::floor(emittedUntil * rate));
    auto first = static_cast<std::int64_t>(std::ceil((static_cast<double>(state.age) - state.lifetime) * rate));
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
