#include "content/art/game_art.h"

#include <set>
#include <string>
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
#include "platform/render/video_frame.h"

namespace ember::art {

// The units, grounds and props are built when a scene first shows them: a lobby shows one place
// and a few of the units, and their meshes are most of the art's memory.
void AddGameModels(render::ModelLibrary& models, const content::UnitTemplates* units) {
    if (units != nullptr) {
        for (const content::UnitTemplate& unit : units->All()) {
            models.AddDeferred(unit.entityName, [look = TemplateLook(unit), name = unit.entityName] { return BuildUnitModel(look, name); });
        }
    }
    models.Add(BuildBoardCell(false));
    models.Add(BuildBoardCell(true));
    models.Add(BuildBoardBase());
    std::set<std::string_view> props;
    for (const LocationLook& location : Locations()) {
        models.AddDeferred("Ground_" + std::string(location.name), [&location] { return BuildGround(location); });
        props.insert(location.props.begin(), location.props.end());
    }
    for (std::string_view prop : props) models.AddDeferred(std::string(prop), [prop] { return BuildProp(prop); });
    models.Add(BuildCircleWall());
    models.Add(BuildZoneRing());
    models.Add(BuildArrow());
    models.Add(BuildMageOrb());
    models.Add(BuildFireball());
    models.Add(BuildCoin());
    models.Add(BuildCloudPuff());
    models.Add(BuildBlobShadow());
}

void AddGameArt(render::RenderAssets& assets, const content::UnitTemplates* units) {
    AddGameModels(assets.models, units);
    PaintGameSprites(*assets.sprites, assets.glyphs, units);
    assets.sprites->AddPainted(IntroSprites());
}

void AddGameArtFrom(render::RenderAssets& assets, const std::filesystem::path& contentFolder) {
    const auto units = content::LoadUnitTemplates(contentFolder / content::kUnitTemplatesFileName);
    AddGameArt(assets, std::get_if<content::UnitTemplates>(&units));
}

void RegisterGameArt() {
    RegisterUnitPoses();
    RegisterParticleLooks();
    render::SetVideoPainter(AddIntroLogo);
}

}  // namespace ember::art
