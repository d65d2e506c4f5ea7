#include "platform/render/sprite_atlas.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

#include "platform/log/log.h"

namespace ember::render {
namespace {

constexpr int kPlaceholderSize = 16;  // px; a coarse check that nobody mistakes for art
constexpr int kGutter = 2;            // px between sprites, so filtering never bleeds a neighbour in
constexpr unsigned kMaxPainterThreads = 8;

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

}  // namespace

SpriteAtlas::SpriteAtlas() {
    // The whole atlas reserved once, so growing never copies; pages no row has reached yet are
    // never touched and take no memory.
    pixels_.reserve(static_cast<std::size_t>(kSpriteAtlasSize.x) * static_cast<std::size_t>(kSpriteAtlasSize.y) * 4);
    Add(kPlaceholderSprite, PaintPlaceholder());
}

bool SpriteAtlas::Add(std::string name, const Bitmap& bitmap) {
    const int w = bitmap.Width(), h = bitmap.Height();
    if (isReleased_) {
        log::Linef("sprite atlas already handed to the GPU: sprite {} left out", name);
        return false;
    }
    if (cursor_.x + w + kGutter > kSpriteAtlasSize.x) {
        cursor_ = {1, cursor_.y + shelfHeight_ + kGutter};
        shelfHeight_ = 0;
    }
    if (w + 2 > kSpriteAtlasSize.x || cursor_.y + h + kGutter > kSpriteAtlasSize.y) {
        log::Linef("sprite atlas is full: sprite {} ({}x{}) left out", name, w, h);
        return false;
    }
    // Rows are added as shelves fill, so only the part that holds sprites takes memory.
    const std::size_t rowBytes = static_cast<std::size_t>(kSpriteAtlasSize.x) * 4;
    const auto rowsNeeded = static_cast<std::size_t>(std::min(cursor_.y + h + kGutter, kSpriteAtlasSize.y));
    if (pixels_.size() < rowsNeeded * rowBytes) pixels_.resize(rowsNeeded * rowBytes, 0);
    const auto& source = bitmap.Pixels();
    for (int row = 0; row < h; ++row) {
        std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(row) * w * 4, w * 4,
                    pixels_.begin() + (static_cast<std::ptrdiff_t>(cursor_.y + row) * kSpriteAtlasSize.x + cursor_.x) * 4);
    }
    const glm::vec2 texel = 1.0f / glm::vec2(kSpriteAtlasSize);
    // Half a texel in from each edge: the sprite's border pixels never blend with the gutter.
    SpriteRect rect{(glm::vec2(cursor_) + 0.5f) * texel, (glm::vec2(cursor_ + glm::ivec2(w, h)) - 0.5f) * texel, {w, h}};
    sprites_.insert_or_assign(std::move(name), rect);
    cursor_.x += w + kGutter;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

bool SpriteAtlas::AddPainted(std::vector<SpritePainter> painters) {
    std::vector<std::optional<Bitmap>> bitmaps(painters.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < painters.size(); i = next++) bitmaps[i].emplace(painters[i].paint());
    };
    const unsigned helpers = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxPainterThreads) - 1;
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (std::thread& thread : threads) thread.join();
    std::vector<std::size_t> order(painters.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return bitmaps[a]->Height() > bitmaps[b]->Height(); });
    bool isAllPacked = true;
    for (std::size_t i : order) isAllPacked &= Add(std::move(painters[i].name), *bitmaps[i]);
    return isAllPacked;
}

int SpriteAtlas::UsedRows() const { return std::min(cursor_.y + shelfHeight_ + kGutter, kSpriteAtlasSize.y); }

void SpriteAtlas::ReleasePixels() {
    isReleased_ = true;
    pixels_.clear();
    pixels_.shrink_to_fit();
}

bool SpriteAtlas::Has(std::string_view name) const { return sprites_.find(std::string(name)) != sprites_.end(); }

const SpriteRect& SpriteAtlas::Find(std::string_view name) const {
    const auto found = sprites_.find(std::string(name));
    if (found != sprites_.end()) return found->second;
    if (reportedMissing_.insert(std::string(name)).second) log::Linef("No sprite: {}", name);
    return sprites_.at(kPlaceholderSprite);
}

std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, rect] : sprites_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace ember::render
