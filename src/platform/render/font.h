#pragma once
// One TrueType font file, read with stb_truetype: metrics and signed-distance glyph images.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace ember::render {

inline constexpr const char* kRegularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct FontError {
    std::string path, reason;
    [[nodiscard]] std::string Message() const;  // "font <path>: <reason>"
};

struct GlyphImage {
    int width = 0, height = 0;   // pixels; 0 for a blank glyph such as a space
    int offsetX = 0, offsetY = 0;  // from the pen position to the image's top-left, y down
    std::vector<std::uint8_t> pixels;  // signed distance, 128 on the outline, rising inwards
};

class Font {
public:
    static std::variant<Font, FontError> Load(const std::filesystem::path& path);
    Font(Font&&) noexcept;
    Font& operator=(Font&&) noexcept;
    ~Font();

    [[nodiscard]] bool HasGlyph(char32_t codepoint) const;
    /// Scale from font units to pixels for text `pixelHeight` tall (ascent to descent).
    [[nodiscard]] float ScaleForPixelHeight(float pixelHeight) const;
    [[nodiscard]] float Ascent() const;   // font units, above the baseline
    [[nodiscard]] float Descent() const;  // font units, negative: below the baseline
    [[nodiscard]] float LineGap() const;  // font units
    [[nodiscard]] float Advance(char32_t codepoint) const;  // font units
    [[nodiscard]] float Kerning(char32_t left, char32_t right) const;  // font units
    /// A signed distance image of the glyph at `scale`, with `padding` pixels of distance field
    /// around the outline; `distancePerPixel` is how much the value changes per pixel.
    [[nodiscard]] GlyphImage RenderDistanceField(char32_t codepoint, float scale, int padding, float distancePerPixel) const;

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace ember::render
