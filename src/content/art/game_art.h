#pragma once
// The game's art, handed to the renderer: the program passes AddGameArt to the render assets it
// builds (or queues it in steps), which registers the art's clips and looks there first.
#include <filesystem>

#include "platform/render/load_steps.h"
#include "platform/render/model_library.h"
#include "platform/render/render_assets.h"

namespace ember::content {
class UnitTemplates;
}

namespace ember::art {

/// Every model the game draws: one per unit template, built from its look and named after it, the
/// board, the ground and props of every location, the circle wall, the zone ring and the effects.
/// Without templates there are no unit models.
void AddGameModels(render::ModelLibrary& models, const content::UnitTemplates* units);

/// The registries above, the models above, the game's sprites and the intro's.
void AddGameArt(render::RenderAssets& assets, const content::UnitTemplates* units);

/// AddGameArt with the unit templates of the content folder. A file that does not load leaves the
/// units undrawn: the game scene reports it and stops.
void AddGameArtFrom(render::RenderAssets& assets, const std::filesystem::path& contentFolder);

/// The same art as AddGameArtFrom, cut into `steps` (a model or a sprite each) for a program with
/// one thread to run between its frames; `assets` must stay where it is until they all ran.
void QueueGameArtFrom(render::RenderAssets& assets, const std::filesystem::path& contentFolder, render::LoadSteps& steps);

/// Registers the units' poses, the particle looks and the intro clip.
void RegisterGameArt(render::ArtRegistries& registries);

}  // namespace ember::art
