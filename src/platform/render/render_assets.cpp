/*
 * Loads the fonts first and returns their error before anything else is built, so the art callback
 * runs only once the glyph atlas has loaded.
 */
#include "platform/render/render_assets.h"

namespace ember::render {

std::variant<RenderAssets, FontError> BuildRenderAssets(const RenderAssetsDesc& desc) {
    auto glyphs = GlyphAtlas::Load(desc.fonts);
    if (auto* error = std::get_if<FontError>(&glyphs)) return *error;
    RenderAssets assets{ModelLibrary{}, std::move(std::get<GlyphAtlas>(glyphs)), std::make_unique<SpriteAtlas>(), ArtRegistries{}};
    if (desc.addArt) desc.addArt(assets);
    return assets;
}

}  // namespace ember::render
