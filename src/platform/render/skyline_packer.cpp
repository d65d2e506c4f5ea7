#include "platform/render/skyline_packer.h"

#include <algorithm>

namespace ember::render {

SkylinePacker::SkylinePacker(int width, int maxHeight, int border)
    : width_(width), maxHeight_(maxHeight), skyline_{{border, width - border, border}} {}

std::optional<glm::ivec2> SkylinePacker::Place(glm::ivec2 size) {
    const std::optional<glm::ivec2> at = FindPlace(size);
    if (at) Occupy(*at, size);
    return at;
}

// The start of a span where the rows the rectangle needs are free nearest the top, the leftmost
// of those.
std::optional<glm::ivec2> SkylinePacker::FindPlace(glm::ivec2 size) const {
    std::optional<glm::ivec2> best;
    for (std::size_t first = 0; first < skyline_.size(); ++first) {
        const int x = skyline_[first].x;
        if (x + size.x > width_) break;
        int y = 0;
        for (std::size_t i = first; i < skyline_.size() && skyline_[i].x < x + size.x; ++i) y = std::max(y, skyline_[i].y);
        if (y + size.y <= maxHeight_ && (!best || y < best->y)) best = glm::ivec2(x, y);
    }
    return best;
}

void SkylinePacker::Occupy(glm::ivec2 at, glm::ivec2 size) {
    const int end = at.x + size.x;
    std::vector<Span> next;
    next.reserve(skyline_.size() + 2);
    for (const Span& span : skyline_) {
        const int spanEnd = span.x + span.width;
        if (spanEnd <= at.x || span.x >= end) {
            if (span.x >= end && (next.empty() || next.back().x + next.back().width <= at.x)) next.push_back({at.x, size.x, at.y + size.y});
            next.push_back(span);
            continue;
        }
        if (span.x < at.x) next.push_back({span.x, at.x - span.x, span.y});  // its part on the left stays
        if (next.empty() || next.back().x + next.back().width <= at.x) next.push_back({at.x, size.x, at.y + size.y});
        if (spanEnd > end) next.push_back({end, spanEnd - end, span.y});  // and its part on the right
    }
    // Neighbours at the same height become one span, so the search stays short.
    skyline_.clear();
    for (const Span& span : next) {
        if (!skyline_.empty() && skyline_.back().y == span.y) {
            skyline_.back().width += span.width;
        } else {
            skyline_.push_back(span);
        }
    }
    usedRows_ = std::max(usedRows_, std::min(at.y + size.y, maxHeight_));
}

}  // namespace ember::render
