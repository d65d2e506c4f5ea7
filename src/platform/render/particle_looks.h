#pragma once
// How a particle effect looks in the air: the puffs it emits, where they fly and how they fade.
// Every particle is a pure function of the effect's age, so a frame never needs the last one's
// particles and a paused effect holds still. Looks are named: "sparks" is built in (the default
// look's values), the art registers the others; an unknown name is logged once and drawn as sparks.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/frame_draw.h"

namespace ember::render {

/// Puffs of one effect at most, however long its particles live: a look with a long life and a
/// high rate stays affordable on a software renderer.
inline constexpr int kMaxParticlesPerEffect = 192;

struct ParticleLook {
    float ratePerSecond = 40.0f;  // puffs emitted per second of emission
    float speed = 3.0f;           // m/s at birth
    float coneDegrees = 60.0f;    // half-angle around world up of the directions at birth
    float gravity = -6.0f;        // m/s², along world up
    float startSize = 0.35f;      // m
    float endSize = 0.1f;         // m, at the end of a puff's life
    glm::vec4 startColour{1.0f, 0.85f, 0.4f, 1.0f};
    glm::vec4 endColour{1.0f, 0.3f, 0.05f, 0.0f};
};

/// A well-mixed value in [0, 1) for a pair of numbers: the same pair always gives the same value,
/// neighbouring pairs unrelated ones. Scatters puffs (and painted clips' specks) without a generator.
float HashToUnit(std::uint32_t seed, std::uint32_t index);

inline constexpr std::string_view kSparksLook = "sparks";

class ParticleLookLibrary;

struct EffectState {
    std::string_view look = "sparks";
    float age = 0.0f;          // s since it started playing
    float emissionEnd = 0.0f;  // s: age at which it stopped emitting (the age while it emits)
    float lifetime = 0.5f;     // s each puff lives
    glm::vec4 colour{1.0f};    // multiplies the look's colours
    std::uint32_t seed = 0;    // varies the directions between effects
};

/// Appends the puffs alive at `state.age`, emitted from `origin` (world): born while it emitted
/// and younger than their lifetime. None once every puff has lived out its lifetime.
void AddEffectParticles(const ParticleLookLibrary& looks, const EffectState& state, glm::vec3 origin, std::vector<ParticleDraw>& out);

}  // namespace ember::render
