#pragma once
// Named sprites packed into sheets of RGBA (premultiplied alpha), one texture each. Sprites are
// painted at load by the program's art; the UI refers to them by name. An unknown name gets the
// placeholder (a loud magenta check) and one log line, so a typo shows on screen without
// stopping the game.
//
// The main sheet holds what most screens show and is always on the GPU. A sprite that only some
// screens show (the program says which, by naming a sheet for it) goes in an on-demand sheet: its
// texture is made the first frame one of its sprites is drawn and dropped once none has been for a
// while (sheet_residency.h). Between those times its sprites are kept encoded (sprite_codec.h),
// a fraction of their size, and decoded when the texture is made again.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/bitmap.h"
#include "platform/render/load_steps.h"
#include "platform/render/skyline_packer.h"

namespace ember::render {

inline constexpr int kMaxSheetWidth = 2048;   // px; a texture this wide works on every GL the game runs on
inline constexpr int kMaxSheetHeight = 2048;  // px
inline constexpr std::size_t kMainSheet = 0;
inline constexpr const char* kPlaceholderSprite = "missing";

struct SpriteRect {
    glm::vec2 uvMin{0.0f};  // the sprite's top-left in its sheet's texture
    glm::vec2 uvMax{0.0f};  // its bottom-right
    glm::ivec2 size{0};     // pixels
    std::size_t sheet = kMainSheet;
};

/// One sprite to paint: its name, the painter that makes its bitmap and the sheet it goes in.
struct SpritePainter {
    SpritePainter(std::string spriteName, std::function<Bitmap()> painter, std::string sheetName = {})
        : name(std::move(spriteName)), paint(std::move(painter)), sheet(std::move(sheetName)) {}
    std::string name;
    std::function<Bitmap()> paint;  // may run on any thread, beside the other painters
    std::string sheet;              // empty: the main sheet; a name: the on-demand sheet of that name
};

class SpriteAtlas {
public:
    SpriteAtlas();
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    /// Packs a painted sprite into `sheet` (empty: the main one); false (and a log line) when the
    /// sheet has no room left or the main sheet's pixels are released.
    bool Add(std::string name, const Bitmap& bitmap, std::string_view sheet = {});
    /// Paints every sprite on a few threads, then packs each sheet's tallest first. A sheet that
    /// holds nothing yet gets the width that packs its sprites in the fewest pixels. False when
    /// one of them found no room.
    bool AddPainted(std::vector<SpritePainter> painters);
    /// The same sprites in the same places, each painted in a step of its own on the calling
    /// thread and all packed in the last: for a program with one thread, between frames.
    void AddPaintedInSteps(std::vector<SpritePainter> painters, LoadSteps& steps);
    [[nodiscard]] bool Has(std::string_view name) const;
    /// The sprite, or the placeholder for an unknown name (logged once per name). Its uv is within
    /// its sheet's texture as the sheet is now: add every sprite before a texture is made.
    [[nodiscard]] SpriteRect Find(std::string_view name) const;
    [[nodiscard]] std::vector<std::string> Names() const;

    /// The main sheet first, then the on-demand ones in the order first named.
    [[nodiscard]] std::size_t SheetCount() const;
    [[nodiscard]] bool IsOnDemand(std::size_t sheet) const;
    /// The sheet's texture in pixels: its width by the rows its sprites use (with the gutter
    /// below the lowest); at least 1 × 1.
    [[nodiscard]] glm::ivec2 SheetSize(std::size_t sheet) const;
    /// RGBA8 of the sheet's texture, rows from the top, gutters clear. The main sheet's are empty
    /// once released; an on-demand sheet's are decoded on each call.
    [[nodiscard]] std::vector<std::uint8_t> SheetPixels(std::size_t sheet) const;
    /// An on-demand sheet's sprites decoded one at a time, each handed to `take` with its place in
    /// the sheet and its RGBA8 rows (size.x × size.y, valid during the call): a texture filled
    /// sprite by sprite never needs the whole sheet on the CPU as well.
    using SpritePixelsSink = std::function<void(glm::ivec2 at, glm::ivec2 size, const std::uint8_t* rgba)>;
    void DecodeSprites(std::size_t sheet, const SpritePixelsSink& take) const;
    /// The main sheet's pixels, without a copy: SheetSize(kMainSheet) large; empty once released.
    [[nodiscard]] const std::vector<std::uint8_t>& Pixels() const;
    /// Bytes the sheet keeps on the CPU: the main one's pixels, an on-demand one's encoded sprites.
    [[nodiscard]] std::size_t StoredBytes(std::size_t sheet) const;
    /// Frees the main sheet's pixels once they are on the GPU; names and rectangles stay, and
    /// adding to the main sheet fails. On-demand sheets keep their encoded sprites.
    void ReleasePixels();

private:
    struct Sheet;
    // A sprite between painting and packing, as 8-bit pixels (a bitmap paints in floats, four
    // times the size) or, for an on-demand sheet, already encoded on the painter's thread.
    struct PaintedSprite {
        glm::ivec2 size{0};
        std::vector<std::uint8_t> pixels;
        std::vector<std::uint8_t> encoded;
    };
    struct Placed {
        glm::ivec2 at{0};
        glm::ivec2 size{0};
        std::size_t sheet = kMainSheet;
    };

    std::size_t SheetNamed(std::string_view name);
    static PaintedSprite Kept(const Bitmap& bitmap, bool isEncoded);
    static PaintedSprite Paint(const SpritePainter& painter);  // encoded when it names a sheet
    bool PackTallestFirst(std::vector<SpritePainter>& painters, std::vector<PaintedSprite>& painted);
    bool PackSheet(std::size_t sheet, std::vector<std::string>& names, std::vector<PaintedSprite>& sprites);
    bool Store(std::size_t sheet, std::string name, glm::ivec2 at, PaintedSprite& sprite);
    bool CanPackInto(std::size_t sheet, const std::string& name) const;

    std::vector<std::unique_ptr<Sheet>> sheets_;
    std::unordered_map<std::string, Placed> sprites_;
    mutable std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace ember::render
