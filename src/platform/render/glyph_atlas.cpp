/*
 * Bakes distance-field images of characters from two fonts into one shared pixel buffer and hands
 * out their metrics. Glyph() looks in the map first, then picks a fallback or calls Bake(), which
 * renders the image, finds room for it, copies the texels and widens the dirty box. Load() must
 * bake '?' for both weights before anything else, because Glyph() falls back on that entry when no
 * room is left. Metrics are scaled to the bake height, so callers rescale them to the size they
 * draw.
 */
#include "platform/render/glyph_atlas.h"

#include <algorithm>

#include "platform/log/log.h"

namespace ember::render {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The weight sits in bit 32, above the whole 32-bit codepoint, so the two fonts never collide:
// bold 'A' (0x41) gives 0x100000041.
std::uint64_t Key(bool isBold, char32_t codepoint) { return (static_cast<std::uint64_t>(isBold) << 32) | codepoint; }

}  // namespace

GlyphAtlas::GlyphAtlas(Font regular, Font bold)
    : regular_(std::move(regular)), bold_(std::move(bold)),
      pixels_(static_cast<std::size_t>(kGlyphAtlasSize.x) * static_cast<std::size_t>(kGlyphAtlasSize.y), 0) {}

std::variant<GlyphAtlas, FontError> GlyphAtlas::Load(const GlyphAtlasDesc& desc) {
    auto regular = Font::Load(desc.regularFont);
    if (auto* error = std::get_if<FontError>(&regular)) return *error;
    auto bold = Font::Load(desc.boldFont);
    if (auto* error = std::get_if<FontError>(&bold)) return *error;
    GlyphAtlas atlas(std::move(std::get<Font>(regular)), std::move(std::get<Font>(bold)));
    // Only the fallbacks now; everything else is baked when first drawn, which keeps start-up short.
    for (bool isBold : {false, true}) {
        atlas.Bake(isBold, U'?');
        if (atlas.FontFor(isBold).HasGlyph(kReplacement)) atlas.Bake(isBold, kReplacement);
    }
    return atlas;
}

const GlyphEntry* GlyphAtlas::Bake(bool isBold, char32_t codepoint) {
    const Font& font = FontFor(isBold);
    const float scale = font.ScaleForPixelHeight(kGlyphBasePixels);
    GlyphImage image = font.RenderDistanceField(codepoint, scale, kGlyphPadding, kGlyphDistancePerPixel);
    GlyphEntry entry;
    entry.advance = font.Advance(codepoint) * scale;
    entry.offset = {static_cast<float>(image.offsetX), static_cast<float>(image.offsetY)};
    // A blank glyph such as a space takes no texels, but is still stored below for its advance.
    if (image.width > 0) {
        // The extra 1 keeps an empty texel between neighbours and at the atlas edge. From x =
        // 1000, a width of 23 just fits (1024), while 24 starts a new shelf.
        if (cursor_.x + image.width + 1 > kGlyphAtlasSize.x) {  // next shelf
            cursor_ = {1, cursor_.y + shelfHeight_ + 1};
            shelfHeight_ = 0;
        }
        if (cursor_.y + image.height + 1 > kGlyphAtlasSize.y) {
            if (!hasReportedFull_) log::Line("glyph atlas is full: further new characters show as '?'");
            hasReportedFull_ = true;
            // Leaves before the map is touched, so no entry ever points at texels that were not
            // written.
            return nullptr;
        }
        for (int row = 0; row < image.height; ++row) {
            std::copy_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(row) * image.width, image.width,
                        pixels_.begin() + static_cast<std::ptrdiff_t>(cursor_.y + row) * kGlyphAtlasSize.x + cursor_.x);
        }
        entry.atlasPosition = cursor_;
        entry.size = {image.width, image.height};
        dirtyLow_ = glm::min(dirtyLow_, cursor_);
        dirtyHigh_ = glm::max(dirtyHigh_, cursor_ + entry.size);
        cursor_.x += image.width + 1;
        shelfHeight_ = std::max(shelfHeight_, image.height);
    }
    // Elements of an unordered_map stay put when it rehashes and nothing here erases any, so the
    // pointer outlives later bakes.
    return &glyphs_.insert_or_assign(Key(isBold, codepoint), entry).first->second;
}

AtlasRect GlyphAtlas::DirtyRect() const {
    // After ClearDirty() low lies above high, which must read as empty rather than as a negative
    // size.
    if (dirtyHigh_.x <= dirtyLow_.x || dirtyHigh_.y <= dirtyLow_.y) return {};
    return {dirtyLow_, dirtyHigh_ - dirtyLow_};
}

const GlyphEntry& GlyphAtlas::Glyph(bool isBold, char32_t codepoint) {
    const auto found = glyphs_.find(Key(isBold, codepoint));
    if (found != glyphs_.end()) return found->second;
    // Letting '?' through even when the font lacks it ends the recursion below after one level.
    if (!FontFor(isBold).HasGlyph(codepoint) && codepoint != '?') {
        const char32_t fallback = FontFor(isBold).HasGlyph(kReplacement) ? kReplacement : U'?';
        const GlyphEntry& replacement = Glyph(isBold, fallback);
        // The copied entry points at the fallback's own texels, so missing characters use no atlas
        // space.
        return glyphs_.insert_or_assign(Key(isBold, codepoint), replacement).first->second;  // asked again: no lookup
    }
    if (const GlyphEntry* baked = Bake(isBold, codepoint)) return *baked;
    return glyphs_.at(Key(isBold, U'?'));  // baked with ASCII at load
}

float GlyphAtlas::Kerning(bool isBold, char32_t left, char32_t right) const {
    const Font& font = FontFor(isBold);
    return font.Kerning(left, right) * font.ScaleForPixelHeight(kGlyphBasePixels);
}

float GlyphAtlas::Ascent(bool isBold) const {
    const Font& font = FontFor(isBold);
    return font.Ascent() * font.ScaleForPixelHeight(kGlyphBasePixels);
}

float GlyphAtlas::Descent(bool isBold) const {
    const Font& font = FontFor(isBold);
    // Font's descent is negative below the baseline, hence the sign flip here and the subtraction
    // in LineHeight(): ascent 1900, descent -500 and gap 0 make 2400 font units.
    return -font.Descent() * font.ScaleForPixelHeight(kGlyphBasePixels);
}

float GlyphAtlas::LineHeight(bool isBold) const {
    const Font& font = FontFor(isBold);
    return (font.Ascent() - font.Descent() + font.LineGap()) * font.ScaleForPixelHeight(kGlyphBasePixels);
}

}  // namespace ember::render
