#include "platform/render/render_assets.h"

#include "content/art/intro_logo.h"
#include "content/art/sprite_catalog.h"

namespace ember::render {

std::variant<RenderAssets, FontError> BuildRenderAssets(const GlyphAtlasDesc& fonts) {
    auto glyphs = GlyphAtlas::Load(fonts);
    if (auto* error = std::get_if<FontError>(&glyphs)) return *error;
    RenderAssets assets{ModelLibrary::BuildDefault(), std::move(std::get<GlyphAtlas>(glyphs)), std::make_unique<SpriteAtlas>()};
    PaintGameSprites(*assets.sprites, assets.glyphs);
    PaintIntroSprites(*assets.sprites);
    return assets;
}

}  // namespace ember::render
