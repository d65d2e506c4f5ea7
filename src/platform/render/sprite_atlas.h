#pragma once
// Named sprites packed into one RGBA atlas (premultiplied alpha). Sprites are painted at load by
// the program's art; the UI refers to them by name. An unknown name gets the placeholder (a
// loud magenta check) and one log line, so a typo shows on screen without stopping the game.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/bitmap.h"
#include "platform/render/load_steps.h"

namespace ember::render {

inline constexpr glm::ivec2 kSpriteAtlasSize{2048, 2048};
inline constexpr const char* kPlaceholderSprite = "missing";

struct SpriteRect {
    glm::vec2 uvMin{0.0f};  // the sprite's top-left in the atlas
    glm::vec2 uvMax{0.0f};  // its bottom-right
    glm::ivec2 size{0};     // pixels
};

/// One sprite to paint: its name and the painter that makes its bitmap.
struct SpritePainter {
    std::string name;
    std::function<Bitmap()> paint;  // may run on any thread, beside the other painters
};

class SpriteAtlas {
public:
    SpriteAtlas();

    /// Packs a painted sprite; false (and a log line) when the atlas has no room left.
    bool Add(std::string name, const Bitmap& bitmap);
    /// Paints every sprite on a few threads, then packs them tallest first, which fills the skyline
    /// tightly. False when one of them found no room.
    bool AddPainted(std::vector<SpritePainter> painters);
    /// The same sprites in the same places, each painted in a step of its own on the calling
    /// thread and all packed in the last: for a program with one thread, between frames.
    void AddPaintedInSteps(std::vector<SpritePainter> painters, LoadSteps& steps);
    [[nodiscard]] bool Has(std::string_view name) const;
    /// The sprite, or the placeholder for an unknown name (logged once per name).
    [[nodiscard]] const SpriteRect& Find(std::string_view name) const;
    [[nodiscard]] std::vector<std::string> Names() const;

    /// RGBA8, Size().x wide, row 0 is the top; at least UsedRows() rows; empty once released.
    [[nodiscard]] const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    [[nodiscard]] glm::ivec2 Size() const { return kSpriteAtlasSize; }
    /// Rows from the top that hold sprites (with the gutter below the lowest); the rest is empty,
    /// so a texture made of these rows alone shows the same with v scaled by Size().y / UsedRows().
    [[nodiscard]] int UsedRows() const;
    /// Frees the pixels once they are on the GPU; names and rectangles stay, and Add fails.
    void ReleasePixels();

private:
    std::vector<std::uint8_t> pixels_;
    std::unordered_map<std::string, SpriteRect> sprites_;
    // Each sprite goes where its top can be highest in the atlas, on the lowest rows free below
    // what is packed (the skyline), leftmost on a tie: a short sprite fills the room beside and
    // below taller ones rather than opening a new shelf.
    struct SkylineSpan {
        int x = 0;      // first column
        int width = 0;  // columns
        int y = 0;      // first free row below the sprites packed above these columns
    };
    bool AddPixels(std::string name, glm::ivec2 size, const std::vector<std::uint8_t>& rgba);
    // A sprite kept as its 8-bit pixels once painted: a bitmap paints in floats, four times the
    // size, and holding every one of those until the packing would double the load's peak.
    struct PaintedSprite {
        glm::ivec2 size{0};
        std::vector<std::uint8_t> pixels;
    };
    static PaintedSprite Paint(const SpritePainter& painter);
    bool PackTallestFirst(std::vector<SpritePainter>& painters, std::vector<PaintedSprite>& painted);
    [[nodiscard]] std::optional<glm::ivec2> FindPlace(int width, int height) const;
    void Occupy(glm::ivec2 at, int width, int height);

    std::vector<SkylineSpan> skyline_;  // left to right, covering every column from 1
    bool isReleased_ = false;
    int usedRows_ = 0;
    mutable std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace ember::render
