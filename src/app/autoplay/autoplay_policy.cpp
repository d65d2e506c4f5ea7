#include "app/autoplay/autoplay_policy.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "core/unit_catalogue.h"

namespace ember::autoplay {
namespace {

// A stronger zone is kept at bay once it comes within this many of the two zones' sizes.
constexpr float kWaryDistanceInSizes = 3.0f;
// The army turns back towards the centre from this share of its reach inside the circle.
constexpr float kCircleComfortShare = 0.8f;
// The thumb's error drifts: each frame keeps this share of it and adds a fresh draw.
constexpr float kNoiseMemory = 0.97f;
constexpr float kTwoPi = 6.2831853f;

int LevelOf(const std::string& name) {
    const auto parts = core::ParseUnitName(name);
    return parts ? parts->level : 0;
}

bool HasFreeCell(const GameView& view) {
    return std::any_of(view.board.begin(), view.board.end(), [](const std::string& name) { return name.empty(); });
}

int CountOf(const GameView& view, core::UnitLine line) {
    const std::string name = core::UnitName(line, core::kMinUnitLevel);
    return static_cast<int>(std::count(view.board.begin(), view.board.end(), name));
}

// Whether a zone's centre is where the circle keeps it: closer to the origin than the circle's
// size less half the zone's own (the rule by which bot zones are put out of the battle).
bool IsInsideCircle(const ZoneView& zone, float circleSize) {
    return glm::length(zone.position) <= circleSize - zone.size / 2.0f;
}

glm::vec2 SafeNormalize(glm::vec2 v) {
    const float length = glm::length(v);
    return length > 0.0f ? v / length : glm::vec2(0.0f);
}

}  // namespace

std::optional<Drag> LowestMerge(const GameView& view) {
    const auto& board = view.board;
    const auto& covered = view.isCellCovered;
    std::optional<Drag> best;
    int bestLevel = std::numeric_limits<int>::max();
    for (int first = 0; first < kCells; ++first) {
        const int level = LevelOf(board[first]);
        if (level == 0 || level >= core::kMaxUnitLevel || level >= bestLevel) continue;
        for (int second = first + 1; second < kCells; ++second) {
            if (board[second] != board[first] || (covered[first] && covered[second])) continue;
            // The finger takes the later unit, unless a control lies over it.
            best = covered[second] ? Drag{.fromCell = first + 1, .toCell = second + 1} : Drag{.fromCell = second + 1, .toCell = first + 1};
            bestLevel = level;
            break;
        }
    }
    return best;
}

LobbyChoice ChooseLobbyStep(const GameView& view) {
    if (HasFreeCell(view) && view.money >= view.unitPrice) {
        const bool dragonMakesPair = CountOf(view, core::UnitLine::Dragon) % 2 == 1;
        const bool monsterMakesPair = CountOf(view, core::UnitLine::Monster) % 2 == 1;
        if (view.canBuyDragon && (dragonMakesPair || !monsterMakesPair || !view.canBuyMonster)) return {LobbyStep::BuyDragon, {}};
        if (view.canBuyMonster) return {LobbyStep::BuyMonster, {}};
    }
    if (!view.mayMerge) return {LobbyStep::Fight, {}};
    if (const auto merge = LowestMerge(view)) return {LobbyStep::Merge, *merge};
    return {LobbyStep::Fight, {}};
}

double StrengthRatio(const ZoneView& zone, const ZoneView& player) {
    if (player.health <= 0.0 || player.damage <= 0.0) return std::numeric_limits<double>::infinity();
    return (zone.health / player.health) * (zone.damage / player.damage);
}

std::optional<std::size_t> ChooseTarget(const GameView& view) {
    std::optional<std::size_t> best;
    bool bestInside = false;
    double bestRatio = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < view.bots.size(); ++i) {
        const bool inside = IsInsideCircle(view.bots[i], view.circleSize);
        const double ratio = StrengthRatio(view.bots[i], view.player);
        if (!best || (inside && !bestInside) || (inside == bestInside && ratio < bestRatio)) {
            best = i;
            bestInside = inside;
            bestRatio = ratio;
        }
    }
    return best;
}

glm::vec2 SteerDirection(const GameView& view) {
    const auto target = ChooseTarget(view);
    if (!target) return glm::vec2(0.0f);
    glm::vec2 wish = SafeNormalize(view.bots[*target].position - view.player.position);
    for (std::size_t i = 0; i < view.bots.size(); ++i) {
        const ZoneView& bot = view.bots[i];
        if (i == *target || StrengthRatio(bot, view.player) < 1.0) continue;
        const glm::vec2 away = view.player.position - bot.position;
        const float wary = kWaryDistanceInSizes * (bot.size + view.player.size);
        const float distance = glm::length(away);
        if (distance < wary) wish += SafeNormalize(away) * (2.0f * (1.0f - distance / wary));
    }
    const float reach = std::max(view.circleSize - view.player.size / 2.0f, 0.0f);
    const float fromCentre = glm::length(view.player.position);
    if (fromCentre > kCircleComfortShare * reach) {
        const float push = (fromCentre - kCircleComfortShare * reach) / std::max(reach * (1.0f - kCircleComfortShare), 1.0f);
        wish += SafeNormalize(-view.player.position) * std::min(push, 2.0f);
    }
    const glm::vec2 direction = SafeNormalize(wish);
    return direction == glm::vec2(0.0f) ? SafeNormalize(view.bots[*target].position - view.player.position) : direction;
}

glm::vec2 ThumbNoise::Apply(glm::vec2 direction) {
    if (noise_ <= 0.0f) return direction;
    // A draw of [-1, 1] kept with this memory settles near noise_ radians of error.
    const float fresh = random_.Range(-1.0f, 1.0f) * noise_ * std::sqrt(3.0f * (1.0f - kNoiseMemory * kNoiseMemory));
    error_ = std::remainder(kNoiseMemory * error_ + fresh, kTwoPi);
    const float c = std::cos(error_), s = std::sin(error_);
    return {c * direction.x - s * direction.y, s * direction.x + c * direction.y};
}

}  // namespace ember::autoplay
