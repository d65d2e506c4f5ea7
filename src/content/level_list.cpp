/*
 * Turns the level file into a LevelList, or into the first fault found in it. The file is parsed
 * whole, then ReadLevels walks it with JsonFieldReaders that share one fault slot. Once a fault is
 * held, reads give defaults and the loops stop, so the helpers can return half-filled records
 * without checking each field. LoadLevelList drops such a list and returns the fault. The order of
 * the reads therefore decides which of several faults is reported.
 */
#include "content/level_list.h"

#include <optional>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "content/content_json.h"
#include "content/json_field_reader.h"
#include "core/bot_army_generator.h"

namespace ember::content {
namespace {

constexpr std::int32_t kMaxColourChannel = 255;
constexpr std::size_t kColourChannels = 3;

// Scales channels of 0 to 255 to shares of 1: [255, 51, 0] becomes (1.0, 0.2, 0.0). After a fault
// the list lacks its three entries, and the size check returns white before anything is indexed.
glm::vec3 ReadColour(JsonFieldReader& object, std::string_view key) {
    const std::vector<std::int32_t> rgb = object.IntList(key, kColourChannels, 0, kMaxColourChannel);
    if (rgb.size() != kColourChannels) return glm::vec3(1.0f);
    return glm::vec3(static_cast<float>(rgb[0]), static_cast<float>(rgb[1]), static_cast<float>(rgb[2])) /
           static_cast<float>(kMaxColourChannel);
}

// An empty array is accepted and gives a location without props; after a fault the array is null
// and the loop does not run.
void ReadProps(JsonFieldReader& location, std::vector<PropRing>& props) {
    const nlohmann::json* rings = location.Array("props");
    for (std::size_t i = 0; rings != nullptr && i < rings->size() && !location.HasFault(); ++i) {
        JsonFieldReader ring = location.Element("props", *rings, i);
        PropRing prop;
        prop.model = ring.String("model");
        // A faulted read also returns an empty string, so emptiness is judged only while no fault
        // is held.
        if (!ring.HasFault() && prop.model.empty()) ring.Fail("model", "must name a prop model");
        prop.count = ring.Int("count", 1, kMaxPropsPerRing);
        prop.radius = ring.Float("radius", kMinPropRadius, kMaxPropRadius);
        prop.phase = ring.Float("phase", 0.0f, 1.0f);
        prop.scale = ring.Float("scale", 0.25f, 4.0f);
        props.push_back(std::move(prop));
    }
}

void ReadDecals(JsonFieldReader& location, std::vector<DecalScatter>& decals) {
    // Has comes first because asking Array for an absent key would record a "missing" fault, and
    // decals are optional.
    const nlohmann::json* kinds = location.Has("decals") ? location.Array("decals") : nullptr;
    for (std::size_t i = 0; kinds != nullptr && i < kinds->size() && !location.HasFault(); ++i) {
        JsonFieldReader kind = location.Element("decals", *kinds, i);
        DecalScatter decal;
        decal.model = kind.String("model");
        if (!kind.HasFault() && decal.model.empty()) kind.Fail("model", "must name a decal model");
        decal.count = kind.Int("count", 1, kMaxDecalsPerKind);
        decal.scale = kind.Float("scale", 0.25f, 4.0f);
        decals.push_back(std::move(decal));
    }
}

// Without the key the struct's default daylight stands. With it, all three colours are read as
// required fields, so a file cannot override the sun alone.
LocationLight ReadLight(JsonFieldReader& location) {
    LocationLight light;
    if (!location.Has("light")) return light;
    JsonFieldReader fields = location.Object("light");
    light.sun = ReadColour(fields, "sun");
    light.ambient = ReadColour(fields, "ambient");
    light.sky = ReadColour(fields, "sky");
    return light;
}

LocationDesc ReadLocation(JsonFieldReader location) {
    LocationDesc desc;
    desc.name = location.String("name");
    if (!location.HasFault() && desc.name.empty()) location.Fail("name", "must not be empty");
    desc.ground = location.String("ground");
    if (!location.HasFault() && desc.ground.empty()) location.Fail("ground", "must name a ground model");
    desc.tint = ReadColour(location, "tint");
    ReadProps(location, desc.props);
    desc.light = ReadLight(location);
    ReadDecals(location, desc.decals);
    return desc;
}

// Braced initialisers are evaluated in order, so a fault in sinkSeconds is reported before one in
// scaleSeconds.
PlatformDesc ReadPlatform(JsonFieldReader platform) {
    return {.sinkSeconds = platform.Float("sinkSeconds", 0.1f, kMaxPlatformSeconds),
            .scaleSeconds = platform.Float("scaleSeconds", 0.1f, kMaxPlatformSeconds)};
}

void ReadFixedArmy(JsonFieldReader& army, core::BotZoneData& data) {
    const nlohmann::json* units = army.Array("units");
    if (units == nullptr) return;
    // The size is checked before any name is read, so an oversized army is reported as a whole and
    // not by one of its entries.
    if (units->empty() || units->size() > static_cast<std::size_t>(core::kMaxArmyUnits)) {
        army.Fail("units", fmt::format("must hold 1 to {} unit names", core::kMaxArmyUnits));
        return;
    }
    for (std::size_t j = 0; j < units->size(); ++j) {
        const nlohmann::json& entry = (*units)[j];
        // The type is tested first because get<std::string> throws on a value that is not a
        // string. A wrong type and an unknown name both end as nullopt and share one message.
        const auto name = entry.is_string() ? core::EntityNamesFromText(entry.get<std::string>()) : std::nullopt;
        if (!name) {
            // The index becomes part of the key, giving an address such as
            // "levels[0].bots[1].units[2]".
            army.Fail(fmt::format("units[{}]", j), "not a unit name (DragonLVL1 … MoneyChestLVL15)");
            return;
        }
        data.allEntity.push_back(*name);
    }
}

void ReadBand(JsonFieldReader& army, core::BotZoneData& data) {
    data.minRange = army.Float("minRange", kMinRangePercent, kMaxRangePercent);
    data.maxRange = army.Float("maxRange", kMinRangePercent, kMaxRangePercent);
    data.coefficient = army.Float("coefficient", 0.0f, kMaxCoefficient);
    // Equal edges pass: -20 to 10 and 10 to 10 are accepted, 10 to -20 is refused.
    if (!army.HasFault() && data.maxRange < data.minRange) {
        army.Fail("maxRange", fmt::format("must not be below minRange {}", data.minRange));
    }
    // Float's range includes its lower end, so a coefficient of exactly 0 gets through it and has
    // to be refused here.
    if (!army.HasFault() && data.coefficient <= 0.0f) army.Fail("coefficient", "must be above 0");
}

// An army is either fixed or generated; a file that gives both says two things at once.
void ReadArmies(JsonFieldReader& level, std::vector<core::BotZoneData>& bots) {
    const nlohmann::json* armies = level.Array("bots");
    if (armies == nullptr) return;
    if (armies->empty() || armies->size() > kMaxArmiesPerLevel) {
        level.Fail("bots", fmt::format("must hold 1 to {} armies", kMaxArmiesPerLevel));
        return;
    }
    for (std::size_t i = 0; i < armies->size() && !level.HasFault(); ++i) {
        JsonFieldReader army = level.Element("bots", *armies, i);
        core::BotZoneData data;
        // The mere presence of "units" makes the army fixed, whatever its type. A wrong type is
        // then a fault and does not fall back to a band.
        if (army.Has("units")) {
            for (const char* key : {"minRange", "maxRange", "coefficient"}) {
                army.Forbid(key, "a fixed army has no strength band");
            }
            ReadFixedArmy(army, data);
        } else {
            ReadBand(army, data);
        }
        bots.push_back(std::move(data));
    }
}

// Optional: a level without the key plays every pass with its bands as they stand.
void ReadPassCoefficients(JsonFieldReader& level, std::vector<float>& coefficients) {
    if (!level.Has("passCoefficients")) return;
    const nlohmann::json* passes = level.Array("passCoefficients");
    if (passes == nullptr) return;
    if (passes->empty() || passes->size() > kMaxPassCoefficients) {
        level.Fail("passCoefficients", fmt::format("must hold 1 to {} numbers", kMaxPassCoefficients));
        return;
    }
    for (std::size_t i = 0; i < passes->size() && !level.HasFault(); ++i) {
        // The entries are bare numbers without keys, so they are checked here by hand, with the
        // index written into the fault's address.
        const nlohmann::json& entry = (*passes)[i];
        const std::string field = fmt::format("passCoefficients[{}]", i);
        if (!entry.is_number()) {
            level.Fail(field, "must be a number");
        } else if (const float value = entry.get<float>(); !(value > 0.0f && value <= kMaxCoefficient)) {
            level.Fail(field, fmt::format("must be above 0 and at most {}", kMaxCoefficient));
        } else {
            // Position carries meaning: the first entry belongs to pass 1, so entries must stay in
            // file order.
            coefficients.push_back(value);
        }
    }
}

std::optional<LoadError> ReadLevels(const nlohmann::json& top, const std::string& fileName, LevelList& list) {
    // Every reader below holds a reference to this one slot, so it is declared before them and
    // outlives them.
    std::optional<LoadError> fault;
    JsonFieldReader root(fileName, "", top, fault);
    const nlohmann::json* levels = root.Array("levels");
    if (levels != nullptr && levels->empty()) root.Fail("levels", "must hold at least one level");
    std::set<std::string> names;
    for (std::size_t i = 0; levels != nullptr && i < levels->size() && !fault; ++i) {
        JsonFieldReader level(fileName, fmt::format("levels[{}]", i), (*levels)[i], fault);
        LevelDesc desc;
        desc.location = ReadLocation(level.Object("location"));
        // insert reports false in second when the name is already there. Names are compared
        // exactly, so "Desert" and "desert" count as two locations.
        if (!fault && !names.insert(desc.location.name).second) {
            level.Object("location").Fail("name", fmt::format("\"{}\" names an earlier level's location too", desc.location.name));
        }
        // Still runs after a fault above; the readers then return defaults and keep the earlier
        // fault.
        desc.platform = ReadPlatform(level.Object("platform"));
        desc.music = level.String("music");
        ReadArmies(level, desc.bots);
        ReadPassCoefficients(level, desc.passCoefficients);
        list.push_back(std::move(desc));
    }
    return fault;
}

}  // namespace

LevelListOrError LoadLevelList(const std::filesystem::path& file) {
    const std::string fileName = file.filename().string();
    std::variant<nlohmann::json, LoadError> json = ReadContentJson(file, fileName);
    if (auto* error = std::get_if<LoadError>(&json)) return std::move(*error);
    LevelList list;
    // The list is filled in place, and on a fault the levels read so far are discarded with it, so
    // a caller gets a complete list or an error.
    if (auto error = ReadLevels(std::get<nlohmann::json>(json), fileName, list)) return *error;
    return list;
}

}  // namespace ember::content
