#include "content/art/game_art.h"

#include <gtest/gtest.h>

#include "content/art/shipped_units.h"
#include "platform/log/log.h"
#include "platform/render/particle_looks.h"
#include "platform/templates/object_template.h"
#include "platform/visual/mesh_renderer.h"
#include "platform/visual/particle_effect.h"
#include "support/unit_world.h"

namespace ember::art {
namespace {

// Every model and particle look that the pool's templates (units, projectiles, the merge puff)
// ask for is one the art provides: a missing one would be drawn as nothing or as plain sparks.
TEST(GameArt, EveryModelAndParticleLookThePooledObjectsUseExists) {
    RegisterGameArt();
    render::ModelLibrary models;
    AddGameModels(models, &ShippedUnits());
    testing::UnitWorld units;
    for (const ObjectTemplate& objectTemplate : units.build.templates) Instantiate(objectTemplate, units.world.GetScene(), nullptr);
    log::LogCapture capture;
    units.world.GetScene().ForEachObject([&](GameObject& object) {
        for (const auto& component : object.Components()) {
            if (const auto* mesh = dynamic_cast<const MeshRenderer*>(component.get())) {
                EXPECT_TRUE(models.Find(mesh->Mesh()).IsValid()) << object.Name() << ": " << mesh->Mesh();
            } else if (const auto* effect = dynamic_cast<const ParticleEffect*>(component.get())) {
                render::FindParticleLook(effect->Desc().look);
            }
        }
    });
    EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front();
}

}  // namespace
}  // namespace ember::art
