#include "content/art/game_art.h"

#include <gtest/gtest.h>

#include "content/art/shipped_units.h"
#include "platform/log/log.h"
#include "platform/render/particle_looks.h"
#include "platform/render/render_assets.h"
#include "platform/templates/object_template.h"
#include "platform/visual/mesh_renderer.h"
#include "platform/visual/particle_effect.h"
#include "support/unit_world.h"

namespace ember::art {
namespace {

// Every model and particle look that the pool's templates (units, projectiles, the merge puff)
// ask for is one the art provides: a missing one would be drawn as nothing or as plain sparks.
TEST(GameArt, EveryModelAndParticleLookThePooledObjectsUseExists) {
    render::ArtRegistries registries;
    RegisterGameArt(registries);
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
                static_cast<void>(registries.particleLooks.Find(effect->Desc().look));
            }
        }
    });
    EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front();
}

// The page builds the art a few steps per frame; what it builds must be what the desktop builds
// at once, down to the atlas's pixels, whatever the number of steps each frame runs.
TEST(GameArt, ArtBuiltInStepsIsTheArtBuiltAtOnce) {
    auto built = render::BuildRenderAssets(
        {.fonts = {}, .addArt = [](render::RenderAssets& assets) { AddGameArtFrom(assets, EMBER_CONTENT_DIR); }});
    const render::RenderAssets& atOnce = std::get<render::RenderAssets>(built);
    for (int stepsPerFrame : {1, 7}) {
        auto empty = render::BuildRenderAssets();
        render::RenderAssets& stepped = std::get<render::RenderAssets>(empty);
        render::LoadSteps steps;
        QueueGameArtFrom(stepped, EMBER_CONTENT_DIR, steps);
        EXPECT_EQ(stepped.models.Count(), 0u) << "queued, not yet built";
        const int queued = static_cast<int>(steps.StepsLeft());
        ASSERT_GT(queued, 100) << "a model or a sprite a step";
        int frames = 0;
        for (bool isDone = false; !isDone; ++frames) {
            int run = 0;
            isDone = steps.RunWhile([&run, stepsPerFrame] { return ++run < stepsPerFrame; });
        }
        EXPECT_EQ(frames, (queued + stepsPerFrame - 1) / stepsPerFrame) << stepsPerFrame;
        ASSERT_EQ(stepped.models.Count(), atOnce.models.Count()) << stepsPerFrame;
        for (std::uint32_t id = 1; id <= atOnce.models.Count(); ++id) {
            const render::Model* want = atOnce.models.Get({id});
            const render::Model* got = stepped.models.Get({id});
            ASSERT_TRUE(want != nullptr && got != nullptr);
            EXPECT_EQ(got->name, want->name);
            EXPECT_EQ(got->parts.size(), want->parts.size()) << want->name;
        }
        ASSERT_EQ(stepped.sprites->Names(), atOnce.sprites->Names());
        for (const std::string& name : atOnce.sprites->Names()) {
            EXPECT_EQ(stepped.sprites->Find(name).uvMin, atOnce.sprites->Find(name).uvMin) << name;
            EXPECT_EQ(stepped.sprites->Find(name).size, atOnce.sprites->Find(name).size) << name;
        }
        EXPECT_TRUE(stepped.sprites->Pixels() == atOnce.sprites->Pixels()) << stepsPerFrame;
    }
}

}  // namespace
}  // namespace ember::art
