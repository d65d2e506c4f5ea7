#pragma once
// Everything the renderer draws from, built at load: the models, the glyph atlas, the sprites and
// the art registries. The program's art fills them (the renderer knows none of its own).
// Headless, so it can be built on a worker thread while the window and GL context open.
#include <functional>
#include <memory>
#include <variant>

#include "platform/render/art_registries.h"
#include "platform/render/glyph_atlas.h"
#include "platform/render/model_library.h"
#include "platform/render/sprite_atlas.h"

namespace ember::render {

struct RenderAssets {
    ModelLibrary models;
    GlyphAtlas glyphs;
    std::unique_ptr<SpriteAtlas> sprites;  // megabytes of pixels: never copied
    ArtRegistries registries;
};

struct RenderAssetsDesc {
    GlyphAtlasDesc fonts;
    /// Registers the program's art, adds its models and paints its sprites once the fonts are loaded; runs on the
    /// thread that builds the assets. Empty: only the placeholder sprite.
    std::function<void(RenderAssets&)> addArt;
};

/// A missing font is the only way this fails; the error names the font's path.
std::variant<RenderAssets, FontError> BuildRenderAssets(const RenderAssetsDesc& desc = {});

}  // namespace ember::render
