/*
 * Fills the renderer with the game's art, either in one call or as a queue of small steps. Both
 * ways go through QueueGameModels: the immediate one runs a local queue on the spot, the stepped
 * one leaves the running to the caller. The unit templates are loaded before anything else because
 * models and sprites both take them, and a null pointer stands for templates that did not load.
 */
#include "content/art/game_art.h"

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <string_view>

#include "content/art/intro_logo.h"
#include "content/art/models/effect_models.h"
#include "content/art/models/scenery_models.h"
#include "content/art/models/unit_look.h"
#include "content/art/models/unit_models.h"
#include "content/art/particle_looks.h"
#include "content/art/sprite_catalog.h"
#include "content/art/unit_poses.h"
#include "content/unit_templates.h"

namespace ember::art {

// The units, grounds and props are built when a scene first shows them: a lobby shows one place
// and a few of the units, and their meshes are most of the art's memory. The rest is small and
// built in its step.
void QueueGameModels(render::ModelLibrary& models, const content::UnitTemplates* units, render::LoadSteps& steps) {
    auto add = [&models, &steps](auto build) { steps.Add([&models, build] { models.Add(build()); }); };
    auto defer = [&models, &steps](std::string name, auto build) {
        steps.Add([&models, name = std::move(name), build] { models.AddDeferred(name, build); });
    };
    if (units != nullptr) {
        for (const content::UnitTemplate& unit : units->All()) {
            // Look and name are captured by value, not through `unit`: the build can run after the
            // templates are gone, as AddGameArtFrom drops them on return.
            defer(unit.entityName, [look = TemplateLook(unit), name = unit.entityName] { return BuildUnitModel(look, name); });
        }
    }
    add([] { return BuildBoardCell(false); });
    add([] { return BuildBoardCell(true); });
    add(BuildBoardBase);
    // A set, so that a prop listed by several locations is registered once.
    std::set<std::string_view> props;
    for (const LocationLook& location : Locations()) {
        // Holds a reference into Locations(), so that table must outlive the deferred build.
        defer("Ground_" + std::string(location.name), [&location] { return BuildGround(location); });
        props.insert(location.props.begin(), location.props.end());
    }
    for (std::string_view prop : props) defer(std::string(prop), [prop] { return BuildProp(prop); });
    // The braced list needs builders of one signature; one that takes an argument, like
    // BuildBoardCell, goes through a lambda instead.
    for (auto build : {BuildCircleWall, BuildZoneRing, BuildArrow, BuildMageOrb, BuildFireball, BuildCoin, BuildCloudPuff, BuildBlobShadow}) {
        add(build);
    }
}

void AddGameModels(render::ModelLibrary& models, const content::UnitTemplates* units) {
    render::LoadSteps steps;
    QueueGameModels(models, units, steps);
    steps.RunAll();
}

void AddGameArt(render::RenderAssets& assets, const content::UnitTemplates* units) {
    RegisterGameArt(assets.registries);
    AddGameModels(assets.models, units);
    PaintGameSprites(*assets.sprites, assets.glyphs, units);
    assets.sprites->AddPainted(IntroSprites());
}

void AddGameArtFrom(render::RenderAssets& assets, const std::filesystem::path& contentFolder) {
    const auto units = content::LoadUnitTemplates(contentFolder / content::kUnitTemplatesFileName);
    AddGameArt(assets, std::get_if<content::UnitTemplates>(&units));
}

void QueueGameArtFrom(render::RenderAssets& assets, const std::filesystem::path& contentFolder, render::LoadSteps& steps) {
    // Shared ownership, because the steps run after this function returns and read the templates
    // through the raw pointer below.
    auto units = std::make_shared<content::UnitTemplatesOrError>(content::LoadUnitTemplates(contentFolder / content::kUnitTemplatesFileName));
    const content::UnitTemplates* templates = std::get_if<content::UnitTemplates>(units.get());
    // Done at once rather than queued, so poses, particle looks and the intro painter are in place
    // before the first step runs.
    RegisterGameArt(assets.registries);
    QueueGameModels(assets.models, templates, steps);
    QueueGameSprites(*assets.sprites, assets.glyphs, templates, steps);
    assets.sprites->AddPaintedInSteps(IntroSprites(), steps);
    steps.Add([units] {});  // the templates stay until every step that reads them has run
}

void RegisterGameArt(render::ArtRegistries& registries) {
    RegisterUnitPoses(registries.poses);
    RegisterParticleLooks(registries.particleLooks);
    // A single slot: this replaces any painter set earlier.
    registries.videoPainter = AddIntroLogo;
}

}  // namespace ember::art
