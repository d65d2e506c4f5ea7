/*
 * Holds the settings of the game's particle effects in one constant table and hands each row to
 * the renderer's library under its name. The registering loop takes whatever rows it finds, so an
 * effect is tuned or added in the table alone. Effects ask for a look by that name, so renaming a
 * row means changing them too.
 */
#include "content/art/particle_looks.h"

#include <string_view>

#include "platform/render/particle_looks.h"

namespace ember::art {
namespace {

using render::ParticleLook;

struct NamedLook {
    std::string_view name;
    ParticleLook look;
};

// Each endColour has an alpha of 0, so a particle fades out instead of vanishing while still
// visible. Fire, magic, coins and hit shrink over their life, while smoke, dust and cloud swell. A
// field left out of a row keeps ParticleLook's own default.
const NamedLook kLooks[] = {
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
    {"hit", {.ratePerSecond = 120, .speed = 5.0f, .coneDegrees = 100, .gravity = -4.0f, .startSize = 0.3f, .endSize = 0.05f,
             .startColour = {1.0f, 1.0f, 0.85f, 1.0f}, .endColour = {1.0f, 0.5f, 0.2f, 0.0f}}},
    // Soft white puffs that swell as they drift out and up around the puff model.
    {"cloud", {.ratePerSecond = 40, .speed = 1.4f, .coneDegrees = 95, .gravity = 0.8f, .startSize = 0.45f, .endSize = 1.0f,
               .startColour = {1.0f, 1.0f, 1.0f, 0.8f}, .endColour = {0.92f, 0.94f, 1.0f, 0.0f}}},
};

}  // namespace

void RegisterParticleLooks(render::ParticleLookLibrary& looks) {
    for (const NamedLook& named : kLooks) looks.Set(named.name, named.look);
}

}  // namespace ember::art
