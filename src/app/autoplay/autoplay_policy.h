#pragma once
// What a sensible player does next, decided on a plain picture of the game (GameView) so that the
// choices can be tested on hand-made boards and battles. The session player reads the picture
// from the running game and carries the choice out through the same input a person uses.
//
// Lobby: buy while the money allows and a cell is free, merge two equal units (the lowest level
// first), then take the army into the arena. Battle: head for the weakest bot zone inside the
// circle, keep away from zones stronger than the army, stay inside the circle. Screens: an
// advertisement is watched whenever one is on offer (resurrection, the wheel, the chest's triple).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/runtime/random.h"

namespace ember::autoplay {

inline constexpr int kCells = 16;

/// A zone in the arena, on the ground plane (x, z of the world).
struct ZoneView {
    glm::vec2 position{0.0f};
    float size = 0.0f;      // the zone's scale, compared with distances directly
    double health = 0.0;    // sums over the living units
    double damage = 0.0;
};

struct GameView {
    // Lobby.
    std::array<std::string, kCells> board;  // unit names in cell order, "" for an empty cell
    std::array<bool, kCells> isCellCovered{};  // a control lies over the cell's unit on screen: a press there hits the control
    int money = 0;
    int unitPrice = 0;
    bool canBuyDragon = false;   // the dragon button shows its money offer and can be pressed
    bool canBuyMonster = false;
    bool mayMerge = true;        // false for a player who never merges (but where the tutorial makes them)
    // Battle.
    ZoneView player;
    std::vector<ZoneView> bots;  // the bot zones still in play
    float circleSize = 0.0f;     // the circle is centred on the origin
};

struct Drag {
    int fromCell = 0;  // 1 … 16
    int toCell = 0;
    bool operator==(const Drag&) const = default;
};

enum class LobbyStep { BuyDragon, BuyMonster, Merge, Fight };

struct LobbyChoice {
    LobbyStep step = LobbyStep::Fight;
    Drag drag;  // for Merge
    bool operator==(const LobbyChoice&) const = default;
};

/// Buy first (the line whose level-1 unit would make a pair, else dragons), then the lowest merge
/// (when the player merges at all), then the fight.
[[nodiscard]] LobbyChoice ChooseLobbyStep(const GameView& view);

/// Two cells holding the same unit, lowest level first (then the lowest cells), dragged from the
/// later cell onto the earlier one, or the other way when a control covers the later unit; nothing
/// when no two units are equal or both of a pair are covered.
[[nodiscard]] std::optional<Drag> LowestMerge(const GameView& view);

/// How much stronger a zone is than the player's army: its health and damage over the army's,
/// multiplied (a fight's outcome goes with both). Below 1 the army is expected to win.
[[nodiscard]] double StrengthRatio(const ZoneView& zone, const ZoneView& player);

/// The bot zone the army should head for: the weakest one inside the circle, else the weakest.
/// Nothing when no bot zone is left.
[[nodiscard]] std::optional<std::size_t> ChooseTarget(const GameView& view);

/// The stick's direction (unit length, ground plane) for the choice above, pushed away from
/// nearby stronger zones and back in from the circle's edge. Zero with no bot zone left.
[[nodiscard]] glm::vec2 SteerDirection(const GameView& view);

/// A person's thumb: the direction turned by a slowly wandering error whose size is `noise`
/// (radians of the typical error; 0 steers exactly). Draws from the seeded generator only.
class ThumbNoise {
public:
    ThumbNoise(float noise, std::uint64_t seed) : noise_(noise), random_(seed) {}
    [[nodiscard]] glm::vec2 Apply(glm::vec2 direction);

private:
    float noise_;
    float error_ = 0.0f;  // radians
    Random random_;
};

}  // namespace ember::autoplay
