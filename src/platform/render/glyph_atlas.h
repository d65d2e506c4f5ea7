#pragma once
// Signed-distance glyph images of the UI fonts packed into one single-channel atlas. Distance
// fields scale to any font size from one bake and give outlines for free. A character is baked the
// first time it is asked for (DirtyRect() then says which texels to upload); only '?' and U+FFFD
// are baked at load.
// Not thread-safe while it bakes: concurrent readers must ask only for characters already baked.
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/font.h"

namespace ember::render {

inline constexpr float kGlyphBasePixels = 40.0f;   // px, the height glyphs are baked at
inline constexpr int kGlyphPadding = 5;            // px of distance field around each outline
inline constexpr float kGlyphDistancePerPixel = 24.0f;  // value steps per pixel: 5 px spans 120 of 255
inline constexpr int kGlyphOnEdge = 128;           // value on the outline
inline constexpr glm::ivec2 kGlyphAtlasSize{1024, 1024};

struct GlyphEntry {
    glm::ivec2 atlasPosition{0};  // top-left texel; rows run downwards from the top of the image
    glm::ivec2 size{0};           // texels; 0 for blank glyphs
    glm::vec2 offset{0.0f};       // base px from the pen to the image's top-left, y down
    float advance = 0.0f;         // base px
};

/// Texels of the atlas: top-left and size, rows running downwards; an empty size is no texel.
struct AtlasRect {
    glm::ivec2 position{0};
    glm::ivec2 size{0};
    [[nodiscard]] bool IsEmpty() const { return size.x <= 0 || size.y <= 0; }
    bool operator==(const AtlasRect&) const = default;
};

struct GlyphAtlasDesc {
    std::filesystem::path regularFont = kRegularFontPath;
    std::filesystem::path boldFont = kBoldFontPath;
};

class GlyphAtlas {
public:
    /// Loads both fonts and bakes ASCII; a missing font file is an error naming its path.
    static std::variant<GlyphAtlas, FontError> Load(const GlyphAtlasDesc& desc = {});

    /// The glyph of `codepoint`, baked now if needed. A character the font lacks shows as U+FFFD
    /// (or '?'); once the atlas is full, new characters show as '?' and the log says so once.
    const GlyphEntry& Glyph(bool isBold, char32_t codepoint);
    [[nodiscard]] float Kerning(bool isBold, char32_t left, char32_t right) const;  // base px
    [[nodiscard]] float Ascent(bool isBold) const;      // base px above the baseline
    [[nodiscard]] float Descent(bool isBold) const;     // base px below it, positive
    [[nodiscard]] float LineHeight(bool isBold) const;  // base px, baseline to baseline

    [[nodiscard]] const std::vector<std::uint8_t>& Pixels() const { return pixels_; }  // row 0 is the top
    [[nodiscard]] glm::ivec2 Size() const { return kGlyphAtlasSize; }
    /// The smallest rectangle around every texel written since the last ClearDirty(); the whole
    /// atlas before the first. Uploading just these texels keeps a new character's upload (and any
    /// copy the driver makes of it) to about its shelf's size instead of the whole megabyte.
    [[nodiscard]] AtlasRect DirtyRect() const;
    [[nodiscard]] bool IsDirty() const { return !DirtyRect().IsEmpty(); }
    void ClearDirty() {
        dirtyLow_ = kGlyphAtlasSize;  // an empty box: any glyph baked next widens it to its own
        dirtyHigh_ = glm::ivec2(0);
    }

private:
    GlyphAtlas(Font regular, Font bold);
    const GlyphEntry* Bake(bool isBold, char32_t codepoint);
    [[nodiscard]] const Font& FontFor(bool isBold) const { return isBold ? bold_ : regular_; }

    Font regular_, bold_;
    std::vector<std::uint8_t> pixels_;
    std::unordered_map<std::uint64_t, GlyphEntry> glyphs_;
    glm::ivec2 cursor_{1, 1};  // shelf packing: next free texel and the current shelf's height
    int shelfHeight_ = 0;
    glm::ivec2 dirtyLow_{0}, dirtyHigh_ = kGlyphAtlasSize;  // corners of the dirty rectangle, high exclusive
    bool hasReportedFull_ = false;
};

}  // namespace ember::render
