/*
 * Turns the units file into a full table of unit templates or stops with one LoadError. Each row
 * passes through a chain of small readers that fill one UnitTemplate, checking ranges first and
 * then how the fields fit together. Readers report into a single shared fault slot, and a row
 * enters the table only if that slot is still empty after its last field. Checks that need the
 * whole table run afterwards: first that no name is missing, then that each unit merges into its
 * successor. The finished table is then moved into a UnitTemplates, which serves lookups by
 * enumeration value or by text.
 */
#include "content/unit_templates.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/content_json.h"
#include "content/json_field_reader.h"

namespace ember::content {
namespace {

using core::EntityNames;
using core::UnitLine;
using core::UnitNameParts;

constexpr std::int32_t kMaxColourChannel = 255;
constexpr std::size_t kColourChannels = 3;  // RGB

// Decides whether projectileTemplate is read or forbidden for a row; Dragon and MoneyChest rows
// must not carry the key.
bool FiresProjectiles(UnitKind kind) {
    return kind == UnitKind::Monster || kind == UnitKind::Archer || kind == UnitKind::Mage;
}

bool HasIdleVariants(UnitKind kind) { return kind == UnitKind::Archer || kind == UnitKind::Mage; }

bool IsKnownProjectile(std::string_view name) {
    return std::find(kProjectileTemplateNames.begin(), kProjectileTemplateNames.end(), name) !=
           kProjectileTemplateNames.end();
}

// entityName and kind, which every later check depends on.
std::optional<UnitNameParts> ReadIdentity(JsonFieldReader& row, UnitTemplate& unit) {
    unit.entityName = row.String("entityName");
    const std::optional<UnitNameParts> parts = core::ParseUnitName(unit.entityName);
    if (!parts) row.Fail("entityName", "not a unit name");
    const std::optional<UnitKind> kind = UnitKindFromName(row.String("kind"));
    if (!kind) row.Fail("kind", "unknown kind (Dragon, Monster, Archer, Mage or MoneyChest)");
    // One test covers both failures above, so neither optional is dereferenced while empty. Name
    // and kind have both been tried by then.
    if (row.HasFault()) return std::nullopt;
    unit.kind = *kind;
    // A Monster kind under the name DragonLVL1 faults here, while an Archer passes on either
    // fighting line. The parts are still returned after this fault; ReadUnit drops the row at its
    // final check.
    if (!KindFitsLine(unit.kind, parts->line))
        row.Fail("kind", fmt::format("{} does not belong on the line of {}",
                                     UnitKindName(unit.kind), unit.entityName));
    return parts;
}

void ReadLevel(JsonFieldReader& row, UnitTemplate& unit, const UnitNameParts& parts) {
    const std::int32_t level = row.Int("entityLVL", core::kMinUnitLevel, core::kMaxUnitLevel);
    if (row.HasFault()) return;
    // The level is stated twice in a row, in the name and as a number, and the two must agree:
    // DragonLVL3 with entityLVL 4 is refused.
    if (level != parts.level)
        row.Fail("entityName", fmt::format("names level {} but entityLVL is {}", parts.level, level));
    unit.entityLVL = *core::EntityLVLFromNumber(level);
}

void ReadStats(JsonFieldReader& row, UnitTemplate& unit) {
    unit.health = row.Int("health", 1, kMaxUnitStat);
    unit.damage = row.Int("damage", 0, kMaxUnitStat);
    // The rules below compare values across fields, so they run only on numbers that were read
    // successfully; a damage left at 0 by a failed read must not be judged as a real 0.
    if (row.HasFault()) return;
    if (unit.kind == UnitKind::MoneyChest && unit.damage != 0)
        row.Fail("damage", "must be 0: a money chest does no damage");
    if (unit.kind != UnitKind::MoneyChest && unit.damage == 0)
        row.Fail("damage", "must be at least 1: a fighter without damage can never end a fight");
    // Only stored here. Whether it names the right successor is checked by NextLevelFault once all
    // rows are in.
    unit.nextLevelEntityName = row.String("nextLevelEntityName");
}

void ReadPayout(JsonFieldReader& row, UnitTemplate& unit) {
    if (unit.kind != UnitKind::MoneyChest) {
        row.Forbid("minMoneyCount", "only a money chest pays out");
        row.Forbid("maxMoneyCount", "only a money chest pays out");
        return;
    }
    unit.minMoneyCount = row.Int("minMoneyCount", 1, kMaxChestPayout);
    unit.maxMoneyCount = row.Int("maxMoneyCount", 1, kMaxChestPayout);
    // The upper bound is exclusive, so equal values would leave nothing to draw: 240 and 240 is
    // refused, while 240 and 241 always pays 240.
    if (!row.HasFault() && unit.maxMoneyCount <= unit.minMoneyCount)
        row.Fail("maxMoneyCount", fmt::format("must be greater than minMoneyCount {}: the payout is "
                                              "drawn from [min, max)",
                                              unit.minMoneyCount));
}

void ReadProjectile(JsonFieldReader& row, UnitTemplate& unit) {
    if (!FiresProjectiles(unit.kind)) {
        row.Forbid("projectileTemplate", "only a monster, archer or mage fires projectiles");
        return;
    }
    unit.projectileTemplate = row.String("projectileTemplate");
    // Empty text is a valid choice meaning no projectile, so it skips the lookup among the known
    // names.
    if (!row.HasFault() && !unit.projectileTemplate.empty() &&
        !IsKnownProjectile(unit.projectileTemplate))
        row.Fail("projectileTemplate", "unknown projectile (Arrow, MagicOrb, FireBall or empty)");
}

void ReadIdleVariants(JsonFieldReader& row, UnitTemplate& unit) {
    if (!HasIdleVariants(unit.kind)) {
        row.Forbid("idleAnimationCount", "only an archer or mage has idle variants");
        return;
    }
    unit.idleAnimationCount = row.Int("idleAnimationCount", 0, kMaxIdleAnimationCount);
}

void ReadAnimation(JsonFieldReader clips, AnimationTimings& animation) {
    animation.idle = clips.Float("idle", kMinClipSeconds, kMaxClipSeconds);
    animation.move = clips.Float("move", kMinClipSeconds, kMaxClipSeconds);
    animation.attack = clips.Float("attack", kMinAttackSeconds, kMaxAttackSeconds);
    // The range here lets 0 and values beyond this unit's own clip through; the comparison with
    // attack below narrows it. With an attack of 0.65 s, a hit at 0.4 passes and one at 0.65 does
    // not.
    animation.attackHit = clips.Float("attackHit", 0.0f, kMaxAttackSeconds);
    // Strictly inside: a hit at 0 would land before the swing shows, one at the very end would race
    // the clip's own end, which sets the unit back to idle.
    if (!clips.HasFault() && !(animation.attackHit > 0.0f && animation.attackHit < animation.attack))
        clips.Fail("attackHit",
                   fmt::format("must fall inside the attack clip (0, {} s)", animation.attack));
    animation.death = clips.Float("death", kMinClipSeconds, kMaxClipSeconds);
}

void ReadLook(JsonFieldReader look, UnitLook& out) {
    const std::vector<std::int32_t> rgb =
        look.IntList("bodyColour", kColourChannels, 0, kMaxColourChannel);
    // Runs over what was actually read, so an empty list leaves the default colour. The 0-255
    // range makes the narrowing cast lossless.
    for (std::size_t i = 0; i < rgb.size(); ++i) out.bodyColour[i] = static_cast<std::uint8_t>(rgb[i]);
    out.scale = look.Float("scale", kMinLookScale, kMaxLookScale);
    out.marks = look.Int("marks", 0, kMaxLevelMarks);
}

// One template, every field checked on its own; nothing returned is valid once the row faults.
std::optional<EntityNames> ReadUnit(JsonFieldReader& row, UnitTemplate& unit) {
    // Identity comes first because the kind selects which keys the later readers demand or forbid,
    // and the name's level is compared with entityLVL.
    const std::optional<UnitNameParts> parts = ReadIdentity(row, unit);
    if (!parts) return std::nullopt;
    ReadLevel(row, unit, *parts);
    ReadStats(row, unit);
    ReadPayout(row, unit);
    ReadProjectile(row, unit);
    ReadIdleVariants(row, unit);
    ReadAnimation(row.Object("animation"), unit.animation);
    ReadLook(row.Object("look"), unit.look);
    if (row.HasFault()) return std::nullopt;
    // Line from the name, level from the field: ReadLevel has already shown that the field matches
    // the name, so this is the value of entityName itself.
    return core::ToEntityNames(parts->line, unit.entityLVL);
}

std::string RowAddress(std::size_t row) { return fmt::format("units[{}]", row); }

// The templates read so far, by EntityNames value, and the file row each came from.
struct TemplateTable {
    // An entry means something only where rowOf holds a row number; the others are default
    // templates.
    std::array<UnitTemplate, core::kUnitNameCount> all;
    std::array<std::optional<std::size_t>, core::kUnitNameCount> rowOf;
    std::vector<EntityNames> fileOrder;
};

std::optional<LoadError> ReadRows(const nlohmann::json& top, const std::string& fileName,
                                  TemplateTable& table) {
    // Shared by the root reader and every row reader, so a fault in any row also ends the loop.
    std::optional<LoadError> fault;
    JsonFieldReader root(fileName, "", top, fault);
    const nlohmann::json* rows = root.Array("units");
    for (std::size_t i = 0; rows && i < rows->size() && !fault; ++i) {
        JsonFieldReader row(fileName, RowAddress(i), (*rows)[i], fault);
        UnitTemplate unit;
        const std::optional<EntityNames> name = ReadUnit(row, unit);
        if (!name) break;
        const auto index = static_cast<std::size_t>(*name);
        if (table.rowOf[index]) {
            // The later row takes the blame and points at the earlier one: if rows 2 and 7 share a
            // name, units[7] is reported as a duplicate of units[2].
            row.Fail("entityName", fmt::format("duplicate of {}", RowAddress(*table.rowOf[index])));
            break;
        }
        table.rowOf[index] = i;
        table.all[index] = std::move(unit);
        table.fileOrder.push_back(*name);
    }
    return fault;
}

// Every unit name has a template: reported in line order, dragons first, level by level.
std::optional<LoadError> FindMissingName(const TemplateTable& table, const std::string& fileName) {
    // Together with the duplicate check in ReadRows this proves exactly one template per name. An
    // empty units list is caught here too, since the row loop then has nothing to refuse.
    for (const UnitLine line : core::kUnitLines)
        for (int level = core::kMinUnitLevel; level <= core::kMaxUnitLevel; ++level) {
            const EntityNames name = core::ToEntityNames(line, *core::EntityLVLFromNumber(level));
            if (!table.rowOf[static_cast<std::size_t>(name)])
                return LoadError{fileName, "units",
                                 fmt::format("no template for {}", core::UnitName(line, level))};
        }
    return std::nullopt;
}

// Two units merge into the next level of their own line; level 15 merges no further. Runs once
// every name is known to have a template, so any unit name names one.
std::optional<std::string> NextLevelFault(const UnitTemplate& unit) {
    const int level = core::LevelNumber(unit.entityLVL);
    const std::string_view next = unit.nextLevelEntityName;
    if (level == core::kMaxUnitLevel) {
        if (next.empty()) return std::nullopt;
        return fmt::format("must be empty: level {} is the top of its line", core::kMaxUnitLevel);
    }
    if (next.empty()) return std::string("empty below level 15: this unit could never merge");
    if (!core::ParseUnitName(next)) return std::string("names no template");
    // Dereferenced without a test because ReadIdentity admits only names that parse.
    const UnitLine line = core::ParseUnitName(unit.entityName)->line;
    const std::string successor = core::UnitName(line, level + 1);
    // A real unit name can still be the wrong one: DragonLVL3 must give DragonLVL4, so both
    // MonsterLVL4 and DragonLVL5 are refused. As each link climbs exactly one level, a chain can't
    // loop.
    if (next != successor) return fmt::format("must be {}, the next level of this line", successor);
    return std::nullopt;
}

// Goes through the units in file order, so the fault reported is the one nearest the top of the
// file.
std::optional<LoadError> CheckMergeChains(const TemplateTable& table, const std::string& fileName) {
    for (const EntityNames name : table.fileOrder) {
        const auto index = static_cast<std::size_t>(name);
        if (const std::optional<std::string> reason = NextLevelFault(table.all[index]))
            return LoadError{fileName, RowAddress(*table.rowOf[index]) + ".nextLevelEntityName",
                             *reason};
    }
    return std::nullopt;
}

}  // namespace

const UnitTemplate& UnitTemplates::Get(core::EntityNames name) const {
    return all_.at(static_cast<std::size_t>(name));  // a value outside the enumeration is our bug
}

// The pointer refers to an element inside this object, so it must not be used after the
// UnitTemplates is destroyed.
const UnitTemplate* UnitTemplates::Find(std::string_view entityName) const {
    const std::optional<EntityNames> name = core::EntityNamesFromText(entityName);
    return name ? &all_[static_cast<std::size_t>(*name)] : nullptr;
}

UnitTemplatesOrError LoadUnitTemplates(const std::filesystem::path& file) {
    const std::string fileName = file.filename().string();
    std::variant<nlohmann::json, LoadError> json = ReadContentJson(file, fileName);
    if (auto* error = std::get_if<LoadError>(&json)) return std::move(*error);
    TemplateTable table;
    if (auto error = ReadRows(std::get<nlohmann::json>(json), fileName, table)) return *error;
    // Must come before the merge check, which takes any parsed unit name as proof that its
    // template exists.
    if (auto error = FindMissingName(table, fileName)) return *error;
    if (auto error = CheckMergeChains(table, fileName)) return *error;
    return UnitTemplates(std::move(table.all));
}

}  // namespace ember::content
