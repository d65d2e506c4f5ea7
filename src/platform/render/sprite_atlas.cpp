#include "platform/render/sprite_atlas.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/log/log.h"

namespace ember::render {
namespace {

constexpr int kPlaceholderSize = 16;  // px; a coarse check that nobody mistakes for art
constexpr int kGutter = 2;            // px between sprites, so filtering never bleeds a neighbour in
constexpr int kBorder = 1;            // px left free along the atlas's left and top edges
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

SpriteAtlas::SpriteAtlas() : skyline_{{kBorder, kSpriteAtlasSize.x - kBorder, kBorder}} {
    // The whole atlas reserved once, so growing never copies; pages no row has reached yet are
    // never touched and take no memory.
    pixels_.reserve(static_cast<std::size_t>(kSpriteAtlasSize.x) * static_cast<std::size_t>(kSpriteAtlasSize.y) * 4);
    Add(kPlaceholderSprite, PaintPlaceholder());
}

bool SpriteAtlas::Add(std::string name, const Bitmap& bitmap) {
    return AddPixels(std::move(name), {bitmap.Width(), bitmap.Height()}, bitmap.Pixels());
}

bool SpriteAtlas::AddPixels(std::string name, glm::ivec2 size, const std::vector<std::uint8_t>& source) {
    const int w = size.x, h = size.y;
    if (isReleased_) {
        log::Linef("sprite atlas already handed to the GPU: sprite {} left out", name);
        return false;
    }
    const std::optional<glm::ivec2> place = FindPlace(w + kGutter, h + kGutter);
    if (!place) {
        log::Linef("sprite atlas is full: sprite {} ({}x{}) left out", name, w, h);
        return false;
    }
    const glm::ivec2 at = *place;
    Occupy(at, w + kGutter, h + kGutter);
    // Rows are added as sprites come, so only the part that holds sprites takes memory.
    const std::size_t rowBytes = static_cast<std::size_t>(kSpriteAtlasSize.x) * 4;
    const auto rowsNeeded = static_cast<std::size_t>(usedRows_);
    if (pixels_.size() < rowsNeeded * rowBytes) pixels_.resize(rowsNeeded * rowBytes, 0);
    for (int row = 0; row < h; ++row) {
        std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(row) * w * 4, w * 4,
                    pixels_.begin() + (static_cast<std::ptrdiff_t>(at.y + row) * kSpriteAtlasSize.x + at.x) * 4);
    }
    const glm::vec2 texel = 1.0f / glm::vec2(kSpriteAtlasSize);
    // Half a texel in from each edge: the sprite's border pixels never blend with the gutter.
    SpriteRect rect{(glm::vec2(at) + 0.5f) * texel, (glm::vec2(at + glm::ivec2(w, h)) - 0.5f) * texel, {w, h}};
    sprites_.insert_or_assign(std::move(name), rect);
    return true;
}

// The place for a sprite and its gutter: the start of a span where the rows it needs are free
// nearest the top, the leftmost of those.
std::optional<glm::ivec2> SpriteAtlas::FindPlace(int width, int height) const {
    std::optional<glm::ivec2> best;
    for (std::size_t first = 0; first < skyline_.size(); ++first) {
        const int x = skyline_[first].x;
        if (x + width > kSpriteAtlasSize.x) break;
        int y = 0;
        for (std::size_t i = first; i < skyline_.size() && skyline_[i].x < x + width; ++i) y = std::max(y, skyline_[i].y);
        if (y + height <= kSpriteAtlasSize.y && (!best || y < best->y)) best = glm::ivec2(x, y);
    }
    return best;
}

void SpriteAtlas::Occupy(glm::ivec2 at, int width, int height) {
    const int end = at.x + width;
    std::vector<SkylineSpan> next;
    next.reserve(skyline_.size() + 2);
    for (const SkylineSpan& span : skyline_) {
        const int spanEnd = span.x + span.width;
        if (spanEnd <= at.x || span.x >= end) {
            if (span.x >= end && (next.empty() || next.back().x + next.back().width <= at.x)) next.push_back({at.x, width, at.y + height});
            next.push_back(span);
            continue;
        }
        if (span.x < at.x) next.push_back({span.x, at.x - span.x, span.y});  // its part on the left stays
        if (next.empty() || next.back().x + next.back().width <= at.x) next.push_back({at.x, width, at.y + height});
        if (spanEnd > end) next.push_back({end, spanEnd - end, span.y});  // and its part on the right
    }
    // Neighbours at the same height become one span, so the search stays short.
    skyline_.clear();
    for (const SkylineSpan& span : next) {
        if (!skyline_.empty() && skyline_.back().y == span.y) {
            skyline_.back().width += span.width;
        } else {
            skyline_.push_back(span);
        }
    }
    usedRows_ = std::max(usedRows_, std::min(at.y + height, kSpriteAtlasSize.y));
}

SpriteAtlas::PaintedSprite SpriteAtlas::Paint(const SpritePainter& painter) {
    const Bitmap bitmap = painter.paint();
    return {{bitmap.Width(), bitmap.Height()}, bitmap.Pixels()};
}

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

bool SpriteAtlas::PackTallestFirst(std::vector<SpritePainter>& painters, std::vector<PaintedSprite>& painted) {
    std::vector<std::size_t> order(painters.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return painted[a].size.y > painted[b].size.y; });
    bool isAllPacked = true;
    for (std::size_t i : order) {
        isAllPacked &= AddPixels(std::move(painters[i].name), painted[i].size, painted[i].pixels);
        painted[i].pixels = {};  // in the atlas now
    }
    return isAllPacked;
}

int SpriteAtlas::UsedRows() const { return usedRows_; }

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
