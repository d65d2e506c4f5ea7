#include "platform/render/font.h"

#include <cstddef>
#include <span>

// The implementation lives in Debian's libstb; this file only needs the declarations.
#include <stb_truetype.h>

#include <fmt/format.h>

#include "platform/files/mapped_file.h"

namespace ember::render {

namespace {

constexpr std::size_t kOffsetTableBytes = 12;  // sfnt version, table count, three search fields
constexpr std::size_t kTableRecordBytes = 16;  // tag, checksum, offset, length

std::uint32_t ReadBig(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t width) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i) value = (value << 8) | bytes[at + i];
    return value;
}

// Whether the table directory at `start` and every table it lists lie inside the file. stb_truetype
// trusts the offsets it reads, so a cut-off file would send it past the end of the bytes.
bool HoldsEveryTable(std::span<const std::uint8_t> bytes, std::size_t start) {
    if (bytes.size() < start + kOffsetTableBytes) return false;
    const std::size_t tableCount = ReadBig(bytes, start + 4, 2);
    const std::size_t records = start + kOffsetTableBytes;
    if (bytes.size() < records + tableCount * kTableRecordBytes) return false;
    for (std::size_t i = 0; i < tableCount; ++i) {
        const std::size_t record = records + i * kTableRecordBytes;
        const std::uint64_t end = std::uint64_t{ReadBig(bytes, record + 8, 4)} + ReadBig(bytes, record + 12, 4);
        if (end > bytes.size()) return false;
    }
    return true;
}

}  // namespace

std::string FontError::Message() const { return fmt::format("font {}: {}", path, reason); }

struct Font::Impl {
    files::MappedFile file;  // stb_truetype reads from it for the font's whole life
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
    auto opened = files::MappedFile::Open(path);
    if (auto* error = std::get_if<files::MapError>(&opened)) {
        return FontError{path.string(), error->reason + "; is fonts-dejavu-core installed?"};
    }
    auto impl = std::make_unique<Impl>(Impl{.file = std::move(std::get<files::MappedFile>(opened))});
    const std::span<const std::uint8_t> bytes = impl->file.Bytes();
    // The collection header stb reads first is 16 bytes; a lone font's directory is at 0.
    const int offset = bytes.size() < 16 ? -1 : stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    if (offset < 0 || !HoldsEveryTable(bytes, static_cast<std::size_t>(offset))) {
        return FontError{path.string(), "is not a whole TrueType font"};
    }
    if (!stbtt_InitFont(&impl->info, bytes.data(), offset)) return FontError{path.string(), "is not a TrueType font"};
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
