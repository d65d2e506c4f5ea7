#include "platform/render/sprite_atlas.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/log/log.h"
#include "platform/render/sprite_codec.h"

namespace ember::render {
namespace {

constexpr int kPlaceholderSize = 16;  // px; a coarse check that nobody mistakes for art
constexpr int kGutter = 2;            // px between sprites, so filtering never bleeds a neighbour in
constexpr int kBorder = 1;            // px left free along a sheet's left and top edges
constexpr int kWidthStep = 32;        // px between the widths tried for a new sheet
constexpr unsigned kMaxPainterThreads = 8;
constexpr std::size_t kBytesPerPixel = 4;

Bitmap PaintPlaceholder() {
    Bitmap bitmap(kPlaceholderSize, kPlaceholderSize);
    const int cell = kPlaceholderSize / 4;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const glm::vec4 colour = (x + y) % 2 == 0 ? glm::vec4(1.0f, 0.0f, 1.0f, 1.0f) : glm::vec4(0.05f, 0.05f, 0.05f, 1.0f);
            const glm::vec2 min(static_cast<float>(x * cell), static_cast<float>(y * cell));
            bitmap.Fill(RoundRect(min, min + glm::vec2(static_cast<float>(cell)), 0.0f), Solid(colour));
        }
    }
    return bitmap;
}

std::size_t PixelCount(glm::ivec2 size) { return static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y); }

std::size_t ByteCount(glm::ivec2 size) { return PixelCount(size) * kBytesPerPixel; }

// Copies a sprite's rows (`size`, tightly packed) to `at` in a sheet `sheetWidth` pixels wide.
void CopyRows(const std::uint8_t* source, glm::ivec2 size, glm::ivec2 at, int sheetWidth, std::vector<std::uint8_t>& sheet) {
    const auto rowBytes = static_cast<std::ptrdiff_t>(size.x) * static_cast<std::ptrdiff_t>(kBytesPerPixel);
    for (int row = 0; row < size.y; ++row) {
        const auto to = (static_cast<std::ptrdiff_t>(at.y + row) * sheetWidth + at.x) * static_cast<std::ptrdiff_t>(kBytesPerPixel);
        std::copy_n(source + row * rowBytes, rowBytes, sheet.begin() + to);
    }
}

}  // namespace

struct SpriteAtlas::Sheet {
    struct EncodedSprite {
        glm::ivec2 at{0};
        glm::ivec2 size{0};
        std::vector<std::uint8_t> encoded;  // sprite_codec.h
    };
    std::string name;
    bool isOnDemand = false;
    SkylinePacker packer{kMaxSheetWidth, kMaxSheetHeight, kBorder};
    std::vector<std::uint8_t> pixels;     // the main sheet's, packer.Width() × packer.UsedRows()
    std::vector<EncodedSprite> encoded;   // an on-demand sheet's
    int spriteCount = 0;
    bool isReleased = false;
};

SpriteAtlas::SpriteAtlas() {
    sheets_.push_back(std::make_unique<Sheet>());
    Add(kPlaceholderSprite, PaintPlaceholder());
}

SpriteAtlas::~SpriteAtlas() = default;

std::size_t SpriteAtlas::SheetNamed(std::string_view name) {
    if (name.empty()) return kMainSheet;
    for (std::size_t i = 1; i < sheets_.size(); ++i) {
        if (sheets_[i]->name == name) return i;
    }
    auto sheet = std::make_unique<Sheet>();
    sheet->name = std::string(name);
    sheet->isOnDemand = true;
    sheets_.push_back(std::move(sheet));
    return sheets_.size() - 1;
}

bool SpriteAtlas::CanPackInto(std::size_t sheet, const std::string& name) const {
    if (!sheets_[sheet]->isReleased) return true;
    log::Linef("sprite atlas already handed to the GPU: sprite {} left out", name);
    return false;
}

bool SpriteAtlas::Add(std::string name, const Bitmap& bitmap, std::string_view sheetName) {
    const std::size_t sheet = SheetNamed(sheetName);
    if (!CanPackInto(sheet, name)) return false;
    PaintedSprite sprite = Kept(bitmap, sheets_[sheet]->isOnDemand);
    const std::optional<glm::ivec2> at = sheets_[sheet]->packer.Place(sprite.size + kGutter);
    if (!at) {
        log::Linef("sprite atlas is full: sprite {} ({}x{}) left out", name, sprite.size.x, sprite.size.y);
        return false;
    }
    return Store(sheet, std::move(name), *at, sprite);
}

// Puts a placed sprite's pixels where the packer put it: into the main sheet's rows (grown to the
// rows the packer uses now), or encoded beside an on-demand sheet's others.
bool SpriteAtlas::Store(std::size_t sheetIndex, std::string name, glm::ivec2 at, PaintedSprite& sprite) {
    Sheet& sheet = *sheets_[sheetIndex];
    if (sheet.isOnDemand) {
        sheet.encoded.push_back({at, sprite.size, std::move(sprite.encoded)});
    } else {
        const std::size_t bytes = ByteCount({sheet.packer.Width(), sheet.packer.UsedRows()});
        if (sheet.pixels.size() < bytes) sheet.pixels.resize(bytes, 0);
        CopyRows(sprite.pixels.data(), sprite.size, at, sheet.packer.Width(), sheet.pixels);
        sprite.pixels = {};  // in the sheet now
    }
    ++sheet.spriteCount;
    sprites_.insert_or_assign(std::move(name), Placed{at, sprite.size, sheetIndex});
    return true;
}

SpriteAtlas::PaintedSprite SpriteAtlas::Kept(const Bitmap& bitmap, bool isEncoded) {
    const glm::ivec2 size(bitmap.Width(), bitmap.Height());
    if (isEncoded) return {size, {}, EncodeSpritePixels(bitmap.Pixels().data(), PixelCount(size))};
    return {size, bitmap.Pixels(), {}};
}

SpriteAtlas::PaintedSprite SpriteAtlas::Paint(const SpritePainter& painter) { return Kept(painter.paint(), !painter.sheet.empty()); }

bool SpriteAtlas::AddPainted(std::vector<SpritePainter> painters) {
    std::vector<PaintedSprite> painted(painters.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < painters.size(); i = next++) painted[i] = Paint(painters[i]);
    };
    const unsigned helpers = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxPainterThreads) - 1;
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (std::thread& thread : threads) thread.join();
    return PackTallestFirst(painters, painted);
}

void SpriteAtlas::AddPaintedInSteps(std::vector<SpritePainter> painters, LoadSteps& steps) {
    struct Work {
        std::vector<SpritePainter> painters;
        std::vector<PaintedSprite> painted;
    };
    auto work = std::make_shared<Work>(Work{std::move(painters), {}});
    work->painted.resize(work->painters.size());
    for (std::size_t i = 0; i < work->painters.size(); ++i) {
        steps.Add([work, i] { work->painted[i] = Paint(work->painters[i]); });
    }
    steps.Add([this, work] { PackTallestFirst(work->painters, work->painted); });
}

// Each sheet's sprites in a batch of their own, tallest first, which fills the skyline tightly.
bool SpriteAtlas::PackTallestFirst(std::vector<SpritePainter>& painters, std::vector<PaintedSprite>& painted) {
    std::vector<std::size_t> order(painters.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return painted[a].size.y > painted[b].size.y; });
    std::vector<std::size_t> sheetOf(painters.size());
    for (std::size_t i = 0; i < painters.size(); ++i) sheetOf[i] = SheetNamed(painters[i].sheet);
    bool isAllPacked = true;
    for (std::size_t sheet = 0; sheet < sheets_.size(); ++sheet) {
        std::vector<std::string> names;
        std::vector<PaintedSprite> sprites;
        for (std::size_t i : order) {
            if (sheetOf[i] != sheet) continue;
            names.push_back(std::move(painters[i].name));
            sprites.push_back(std::move(painted[i]));
        }
        if (!names.empty()) isAllPacked &= PackSheet(sheet, names, sprites);
    }
    return isAllPacked;
}

namespace {

// The width, in steps from the widest down, whose packing of `sizes` (in that order, gutters
// included) takes the fewest pixels; the widest when they fit no width.
int WidthOfLeastArea(const std::vector<glm::ivec2>& sizes) {
    int widest = 0;
    for (const glm::ivec2& size : sizes) widest = std::max(widest, size.x);
    int best = kMaxSheetWidth;
    std::int64_t bestArea = -1;
    for (int width = kMaxSheetWidth; width >= widest + kBorder; width -= kWidthStep) {
        SkylinePacker trial(width, kMaxSheetHeight, kBorder);
        bool fits = true;
        for (const glm::ivec2& size : sizes) fits = fits && trial.Place(size).has_value();
        if (!fits) break;  // narrower ones fit no better
        const std::int64_t area = static_cast<std::int64_t>(width) * trial.UsedRows();
        if (bestArea < 0 || area < bestArea) {
            best = width;
            bestArea = area;
        }
    }
    return best;
}

}  // namespace

// Sprites of one sheet, tallest first. A sheet that holds nothing yet (the main one: only the
// placeholder) is laid out anew at the width that packs the batch in the fewest pixels, and its
// pixels are allocated once, as tall as the batch needs.
bool SpriteAtlas::PackSheet(std::size_t sheetIndex, std::vector<std::string>& names, std::vector<PaintedSprite>& sprites) {
    Sheet& sheet = *sheets_[sheetIndex];
    if (!CanPackInto(sheetIndex, names.front())) return false;
    const bool isMain = sheetIndex == kMainSheet;
    if (sheet.spriteCount == (isMain ? 1 : 0)) {
        if (isMain) {  // the placeholder is laid out again with the batch, first, as the constructor put it
            names.insert(names.begin(), kPlaceholderSprite);
            sprites.insert(sprites.begin(), Kept(PaintPlaceholder(), false));
            sheet.pixels = {};
            sheet.spriteCount = 0;
        }
        std::vector<glm::ivec2> sizes;
        for (const PaintedSprite& sprite : sprites) sizes.push_back(sprite.size + kGutter);
        sheet.packer = SkylinePacker(WidthOfLeastArea(sizes), kMaxSheetHeight, kBorder);
    }
    std::vector<std::optional<glm::ivec2>> places;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        places.push_back(sheet.packer.Place(sprites[i].size + kGutter));
        if (!places.back()) log::Linef("sprite atlas is full: sprite {} ({}x{}) left out", names[i], sprites[i].size.x, sprites[i].size.y);
    }
    if (!sheet.isOnDemand) sheet.pixels.reserve(ByteCount({sheet.packer.Width(), sheet.packer.UsedRows()}));
    bool isAllPacked = true;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        isAllPacked &= places[i].has_value() && Store(sheetIndex, std::move(names[i]), *places[i], sprites[i]);
    }
    return isAllPacked;
}

bool SpriteAtlas::Has(std::string_view name) const { return sprites_.find(std::string(name)) != sprites_.end(); }

SpriteRect SpriteAtlas::Find(std::string_view name) const {
    auto found = sprites_.find(std::string(name));
    if (found == sprites_.end()) {
        if (reportedMissing_.insert(std::string(name)).second) log::Linef("No sprite: {}", name);
        found = sprites_.find(kPlaceholderSprite);
    }
    const Placed& placed = found->second;
    const glm::vec2 texel = 1.0f / glm::vec2(SheetSize(placed.sheet));
    // Half a texel in from each edge: the sprite's border pixels never blend with the gutter.
    return {(glm::vec2(placed.at) + 0.5f) * texel, (glm::vec2(placed.at + placed.size) - 0.5f) * texel, placed.size, placed.sheet};
}

std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, rect] : sprites_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

std::size_t SpriteAtlas::SheetCount() const { return sheets_.size(); }

bool SpriteAtlas::IsOnDemand(std::size_t sheet) const { return sheets_[sheet]->isOnDemand; }

glm::ivec2 SpriteAtlas::SheetSize(std::size_t sheet) const {
    const SkylinePacker& packer = sheets_[sheet]->packer;
    return {packer.Width(), std::max(packer.UsedRows(), 1)};
}

std::vector<std::uint8_t> SpriteAtlas::SheetPixels(std::size_t sheetIndex) const {
    const Sheet& sheet = *sheets_[sheetIndex];
    if (!sheet.isOnDemand) return sheet.pixels;
    std::vector<std::uint8_t> pixels(ByteCount(SheetSize(sheetIndex)), 0);
    DecodeSprites(sheetIndex, [&](glm::ivec2 at, glm::ivec2 size, const std::uint8_t* rgba) { CopyRows(rgba, size, at, sheet.packer.Width(), pixels); });
    return pixels;
}

void SpriteAtlas::DecodeSprites(std::size_t sheetIndex, const SpritePixelsSink& take) const {
    std::vector<std::uint8_t> pixels;
    for (const Sheet::EncodedSprite& sprite : sheets_[sheetIndex]->encoded) {
        pixels.resize(ByteCount(sprite.size));
        // Our own encoding of our own pixels: a failure here is a bug, and the sprite stays clear.
        if (DecodeSpritePixels(sprite.encoded, pixels.data(), PixelCount(sprite.size))) take(sprite.at, sprite.size, pixels.data());
    }
}

const std::vector<std::uint8_t>& SpriteAtlas::Pixels() const { return sheets_[kMainSheet]->pixels; }

std::size_t SpriteAtlas::StoredBytes(std::size_t sheetIndex) const {
    const Sheet& sheet = *sheets_[sheetIndex];
    std::size_t bytes = sheet.pixels.size();
    for (const Sheet::EncodedSprite& sprite : sheet.encoded) bytes += sprite.encoded.size();
    return bytes;
}

void SpriteAtlas::ReleasePixels() {
    Sheet& main = *sheets_[kMainSheet];
    main.isReleased = true;
    main.pixels.clear();
    main.pixels.shrink_to_fit();
}

}  // namespace ember::render
