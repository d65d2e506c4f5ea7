/*
 * Wraps stb_truetype behind a movable handle. Load reads the whole file into memory, initialises
 * the parser on it and caches the vertical metrics; the other methods query that parsed state.
 * Metrics come back in unscaled font units, so callers multiply them by ScaleForPixelHeight, while
 * RenderDistanceField takes that scale and returns pixels.
 */
#include "platform/render/font.h"

#include <fstream>
#include <iterator>

// The implementation lives in Debian's libstb; this file only needs the declarations.
#include <stb_truetype.h>

#include <fmt/format.h>

namespace ember::render {

std::string FontError::Message() const { return fmt::format("font {}: {}", path, reason); }

// Lives on the heap so that moving a Font moves just the pointer: `info` refers into `data`, and
// neither changes address.
struct Font::Impl {
    std::vector<unsigned char> data;  // stb_truetype reads from it for the font's whole life
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
};

// The move operations and the destructor are defined here because they need the complete Impl. A
// moved-from Font has no Impl and may only be assigned to or destroyed.
Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;
Font::~Font() = default;

std::variant<Font, FontError> Font::Load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return FontError{path.string(), "cannot be opened (is fonts-dejavu-core installed?)"};
    auto impl = std::make_unique<Impl>();
    impl->data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // An empty file has no header to look at, so it is given the same -1 that stb returns for data
    // it does not recognise.
    const int offset = impl->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        return FontError{path.string(), "is not a TrueType font"};
    }
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    return Font(std::move(impl));
}

// Index 0 is the font's missing-glyph entry, so it means the character is absent.
bool Font::HasGlyph(char32_t codepoint) const { return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint)) != 0; }

float Font::ScaleForPixelHeight(float pixelHeight) const { return stbtt_ScaleForPixelHeight(&impl_->info, pixelHeight); }
float Font::Ascent() const { return static_cast<float>(impl_->ascent); }
float Font::Descent() const { return static_cast<float>(impl_->descent); }
float Font::LineGap() const { return static_cast<float>(impl_->lineGap); }

float Font::Advance(char32_t codepoint) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(codepoint), &advance, &bearing);
    return static_cast<float>(advance);
}

float Font::Kerning(char32_t left, char32_t right) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right)));
}

// The outline value 128 must equal kGlyphOnEdge, which text drawing subtracts from each sample.
GlyphImage Font::RenderDistanceField(char32_t codepoint, float scale, int padding, float distancePerPixel) const {
    GlyphImage image;
    unsigned char* pixels = stbtt_GetCodepointSDF(&impl_->info, scale, static_cast<int>(codepoint), padding, 128,
                                                  distancePerPixel, &image.width, &image.height, &image.offsetX, &image.offsetY);
    // A glyph with no outline, such as a space, yields null. The size is reset so that it agrees
    // with the empty pixel list.
    if (pixels == nullptr) {
        image.width = image.height = 0;
        return image;
    }
    // stb allocated the image, so it is copied first and then released with stb's own function.
    image.pixels.assign(pixels, pixels + static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    stbtt_FreeSDF(pixels, nullptr);
    return image;
}

}  // namespace ember::render
