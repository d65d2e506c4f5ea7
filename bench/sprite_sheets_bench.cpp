// What an on-demand sprite sheet costs when it comes back: decoding the unit pictures' sheet from
// the encoded sprites it keeps (what the renderer does before the first frame that shows a
// card), against painting the 30 pictures again from their models; with the bytes each way keeps.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "content/art/game_art.h"
#include "content/art/sprite_catalog.h"
#include "content/unit_templates.h"
#include "platform/render/render_assets.h"

namespace {

using ember::render::RenderAssets;

RenderAssets& Assets() {
    static auto built = ember::render::BuildRenderAssets(
        {.fonts = {}, .addArt = [](RenderAssets& assets) { ember::art::AddGameArtFrom(assets, EMBER_CONTENT_DIR); }});
    return std::get<RenderAssets>(built);
}

std::size_t PictureSheet() { return Assets().sprites->Find(std::string(ember::art::kUnitPicturePrefix) + "DragonLVL1").sheet; }

void DecodeUnitPictureSheet(benchmark::State& state) {
    const ember::render::SpriteAtlas& sprites = *Assets().sprites;
    const std::size_t sheet = PictureSheet();
    for (auto _ : state) benchmark::DoNotOptimize(sprites.SheetPixels(sheet));
    const glm::ivec2 size = sprites.SheetSize(sheet);
    state.counters["texture_MB"] = static_cast<double>(size.x) * size.y * 4 / 1e6;
    state.counters["kept_MB"] = static_cast<double>(sprites.StoredBytes(sheet)) / 1e6;
}
BENCHMARK(DecodeUnitPictureSheet)->Unit(benchmark::kMillisecond);

std::vector<ember::render::SpritePainter> UnitPicturePainters() {
    static const auto units = ember::content::LoadUnitTemplates(std::filesystem::path(EMBER_CONTENT_DIR) / ember::content::kUnitTemplatesFileName);
    std::vector<ember::render::SpritePainter> pictures;
    for (auto& painter : ember::art::GameSprites(Assets().glyphs, std::get_if<ember::content::UnitTemplates>(&units))) {
        if (painter.sheet == ember::art::kUnitPictureSheet) pictures.push_back(std::move(painter));
    }
    return pictures;
}

void PaintUnitPicturesAgain(benchmark::State& state) {
    const auto pictures = UnitPicturePainters();
    for (auto _ : state) {
        for (const auto& picture : pictures) benchmark::DoNotOptimize(picture.paint());
    }
    state.counters["pictures"] = static_cast<double>(pictures.size());
}
BENCHMARK(PaintUnitPicturesAgain)->Unit(benchmark::kMillisecond);

// What the load pays to keep them small: encoding the 30 painted pictures (on one thread; the
// window's load spreads it over the painters' threads).
void EncodeUnitPictures(benchmark::State& state) {
    std::vector<std::pair<std::string, ember::render::Bitmap>> painted;
    for (const auto& picture : UnitPicturePainters()) painted.emplace_back(picture.name, picture.paint());
    for (auto _ : state) {
        ember::render::SpriteAtlas atlas;
        for (const auto& [name, bitmap] : painted) atlas.Add(name, bitmap, ember::art::kUnitPictureSheet);
        benchmark::DoNotOptimize(atlas.StoredBytes(1));
    }
}
BENCHMARK(EncodeUnitPictures)->Unit(benchmark::kMillisecond);

}  // namespace
