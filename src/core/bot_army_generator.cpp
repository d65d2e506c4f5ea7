#include "core/bot_army_generator.h"

#include <algorithm>
#include <numeric>

namespace ember::core {
namespace {

// Widening a float to double is exact, so a tie here is a tie of the float product: 2.5 gives 2,
// 3.5 gives 4.
std::int64_t Rounded(float value) { return RoundHalfEven(static_cast<double>(value)); }

// health and damage are the running sums over units; Take keeps them in step, so checking a
// candidate needs no loop.
struct Attempt {
    std::vector<const UnitStats*> units;
    std::int64_t health = 0;
    std::int64_t damage = 0;
};

// The upper edges are inclusive: with maxHp 250 and 210 health held, a unit of 40 still fits and
// one of 41 does not.
bool Fits(const Attempt& attempt, const UnitStats& candidate, const ArmyBand& band) {
    return attempt.health + candidate.health <= band.maxHp && attempt.damage + candidate.damage <= band.maxDmg;
}

void Take(Attempt& attempt, const UnitStats& unit) {
    attempt.units.push_back(&unit);
    attempt.health += unit.health;
    attempt.damage += unit.damage;
}

std::vector<int> AllLevels() {
    std::vector<int> candidates(kStatTableLevels);
    std::iota(candidates.begin(), candidates.end(), 0);
    return candidates;
}

// The chest slot tries the chests from the strongest down.
const UnitStats* PickChest(const Attempt& attempt, const StatTable& chests, const ArmyBand& band) {
    // Draws nothing from the generator, and relies on the table growing stronger with its index,
    // since it tries from the back.
    std::vector<int> candidates = AllLevels();
    while (!candidates.empty()) {
        const int v = candidates.back();
        candidates.pop_back();
        if (Fits(attempt, chests[v], band)) return &chests[v];
    }
    // Null ends the army in Fill, so when no chest fits the attempt stays empty; no fighter takes
    // the slot.
    return nullptr;
}

// A fighter slot picks a line, then tries its levels: the strongest first for the first army, at
// random for the others. The index draw is made for the first army too, so both kinds of army
// use the generator alike.
const UnitStats* PickFighter(const Attempt& attempt, const StatTables& tables, const ArmyBand& band,
                             bool isFirstArmy, Random& random) {
    // The line is settled once per slot: if none of its levels fits, the other line is not tried.
    const StatTable& table = random.Range(0, 2) == 1 ? tables.monsters : tables.dragons;
    std::vector<int> candidates = AllLevels();
    while (!candidates.empty()) {
        const int r = random.Range(0, static_cast<int>(candidates.size()));
        const auto at = isFirstArmy ? candidates.end() - 1 : candidates.begin() + r;
        const int v = *at;
        // The index is copied out first because erase invalidates the iterator. Erasing keeps the
        // rest in order, so the last candidate is still the highest level.
        candidates.erase(at);
        if (Fits(attempt, table[v], band)) return &table[v];
    }
    return nullptr;
}

Attempt Fill(const StatTables& tables, const ArmyBand& band, const ArmyRequest& request, Random& random) {
    Attempt attempt;
    while (attempt.units.size() < static_cast<std::size_t>(kMaxArmyUnits)) {
        // True only while the attempt is empty, so an army holds at most one chest.
        const bool isChestSlot = request.isFirstArmy && request.takesChest && attempt.units.empty();
        const UnitStats* unit = isChestSlot ? PickChest(attempt, tables.chests, band)
                                            : PickFighter(attempt, tables, band, request.isFirstArmy, random);
        if (unit == nullptr) break;
        Take(attempt, *unit);
    }
    return attempt;
}

// An army with no unit would wander the arena with nothing in it and fall at a touch, so an empty
// attempt never counts, even where a band starting at 0 would take it.
bool IsInBand(const Attempt& attempt, const ArmyBand& band) {
    return !attempt.units.empty() && band.minDmg <= attempt.damage && attempt.damage <= band.maxDmg && band.minHp <= attempt.health &&
           attempt.health <= band.maxHp;
}

// How far an attempt falls short of the bands, as shares of the lower edges. Attempts never pass
// the upper edges (every unit is checked against them), so only the shortfall counts.
double Shortfall(const Attempt& attempt, const ArmyBand& band) {
    // Shares make the two shortfalls comparable although health runs higher than damage: health 80
    // against 100 gives 0.2, damage 15 against 20 gives 0.25, together 0.45. The divisor is kept
    // at 1 or more.
    const auto share = [](std::int64_t value, std::int64_t lower) {
        if (value >= lower) return 0.0;
        return static_cast<double>(lower - value) / static_cast<double>(std::max<std::int64_t>(lower, 1));
    };
    return share(attempt.health, band.minHp) + share(attempt.damage, band.minDmg);
}

// The last resort when no attempt took a unit (a band below the weakest unit): one unit, the
// weaker of the two level-1 fighters.
Attempt WeakestFighter(const StatTables& tables) {
    const UnitStats& dragon = tables.dragons[0];
    const UnitStats& monster = tables.monsters[0];
    const bool isMonsterWeaker = monster.health + monster.damage < dragon.health + dragon.damage;
    Attempt attempt;
    Take(attempt, isMonsterWeaker ? monster : dragon);
    return attempt;
}

GeneratedArmy ToArmy(const Attempt& attempt, bool isInBand, int attempts) {
    GeneratedArmy army{.entityNames = {}, .health = attempt.health, .damage = attempt.damage, .isInBand = isInBand,
                       .attempts = attempts};
    for (const UnitStats* unit : attempt.units) army.entityNames.push_back(unit->entityName);
    return army;
}

}  // namespace

ArmyBand MakeArmyBand(std::int32_t playerHealth, std::int32_t playerDamage, float coefficient, float minRange,
                      float maxRange) {
    // The base is rounded before the edges are taken from it. Health 200 with coefficient 0.5 and
    // ranges -25 and 25 gives base 100, lo 0.75, hi 1.25 and a band of 75 to 125.
    const std::int64_t hpBase = Rounded(coefficient * static_cast<float>(playerHealth));
    const std::int64_t dmgBase = Rounded(coefficient * static_cast<float>(playerDamage));
    const float lo = minRange / 100.0f + 1.0f;
    const float hi = maxRange / 100.0f + 1.0f;
    return {.minHp = Rounded(lo * static_cast<float>(hpBase)),
            .maxHp = Rounded(hi * static_cast<float>(hpBase)),
            .minDmg = Rounded(lo * static_cast<float>(dmgBase)),
            .maxDmg = Rounded(hi * static_cast<float>(dmgBase))};
}

GeneratedArmy GenerateArmy(const StatTables& tables, const ArmyBand& band, const ArmyRequest& request,
                           Random& random) {
    const int maxAttempts = std::max(request.maxAttempts, 1);
    Attempt closest;
    double closestShortfall = 0.0;
    for (int attempt = 1; attempt <= maxAttempts; ++attempt) {
        Attempt filled = Fill(tables, band, request, random);
        if (IsInBand(filled, band)) return ToArmy(filled, true, attempt);
        if (filled.units.empty()) continue;
        const double shortfall = Shortfall(filled, band);
        if (closest.units.empty() || shortfall < closestShortfall) {
            closest = std::move(filled);
            closestShortfall = shortfall;
        }
    }
    if (closest.units.empty()) closest = WeakestFighter(tables);
    return ToArmy(closest, false, maxAttempts);
}

}  // namespace ember::core
