/*
 * Holds the level list to its rules from two sides: the shipped file must meet limits on variety,
 * scenery and difficulty, and a small valid document, broken in one way at a time, must be refused
 * with the fault named. The shipped tests share one list loaded on first use, while the loader
 * tests write a new file before each load. Difficulty is measured against units.json and prop
 * placement against the arena's navigation mesh, so a change to either can fail a test here with
 * levels.json untouched. The last test follows a bad list through scene loading to the quit status
 * and the log.
 */
#include "content/level_list.h"

#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/art/game_art.h"
#include "content/art/game_sounds.h"
#include "content/game_scene.h"
#include "content/loading_scene.h"
#include "content/unit_templates.h"
#include "platform/log/log.h"
#include "platform/nav/flat_ground.h"
#include "platform/nav/nav_mesh.h"
#include "platform/render/model_library.h"
#include "support/test_world.h"

namespace ember::content {
namespace {

// The list is loaded on the first call and kept for the whole run, so the reference stays valid
// between tests. When loading fails, the loader's message is recorded first, because the std::get
// that follows throws on a variant holding the error.
const LevelList& Shipped() {
    static const LevelListOrError loaded = LoadLevelList(std::filesystem::path(EMBER_CONTENT_DIR) / kLevelListFileName);
    if (const auto* error = std::get_if<LoadError>(&loaded)) ADD_FAILURE() << error->Message();
    return std::get<LevelList>(loaded);
}

// The index counts from 0, so this accepts 7, 9, 12, 14 and so on. Indexes 2 and 4 have the right
// remainder but are ruled out by the first condition. The balance test uses this rule to leave a
// chest army out of its sum, so the rule has to match the order of levels in the shipped file.
bool IsChestLevel(std::size_t index) { return index >= 5 && (index % 5 == 2 || index % 5 == 4); }

TEST(ShippedLevelList, TenLevelsOrMoreEachWithALocationOfItsOwnAndOneToFourArmies) {
    const LevelList& levels = Shipped();
    ASSERT_GE(levels.size(), 10u);
    std::size_t fixed = 0, generated = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(levels[i].location.name);
        EXPECT_GE(levels[i].bots.size(), 1u);
        EXPECT_LE(levels[i].bots.size(), kMaxArmiesPerLevel);
        EXPECT_FALSE(levels[i].location.props.empty());
        EXPECT_GT(art::GameSoundClip(levels[i].music).length, 0.0f) << levels[i].music << " is one of the game's tracks";
        if (i < 10) {
            // Looking only at earlier levels compares each pair once. From the eleventh level on,
            // a track may come round again.
            for (std::size_t j = 0; j < i; ++j) EXPECT_NE(levels[i].music, levels[j].music) << "the first ten locations each have their own";
        }
        // An army that lists its units is fixed; one with an empty list is generated from its
        // strength band. Each army adds to exactly one of the two counts.
        for (const core::BotZoneData& army : levels[i].bots) (army.allEntity.empty() ? generated : fixed) += 1;
    }
    EXPECT_GT(fixed, 0u);
    EXPECT_GT(generated, fixed) << "most armies are generated to the player's strength";
    // 7 is the first index the rule accepts, as 7 % 5 is 2.
    EXPECT_TRUE(IsChestLevel(7) && 7 < levels.size()) << "a chest level on the first pass";
}

// Ten places a player tells apart: each its own ground, light and sky; low decals over the play
// area, none tall enough to hide a unit; every prop and decal a model the art makes.
TEST(ShippedLevelList, TheFirstTenPlacesEachHaveTheirOwnGroundLightSkyAndLowDecals) {
    constexpr float kDecalHeightLimit = 0.35f;  // m: under a level-1 unit's knee
    const LevelList& levels = Shipped();
    // Declared before the model library, so it is destroyed after the library that was given a
    // pointer into it. If the units fail to load, get_if yields null and that is what
    // AddGameModels receives.
    auto templates = LoadUnitTemplates(std::filesystem::path(EMBER_CONTENT_DIR) / kUnitTemplatesFileName);
    render::ModelLibrary models;
    art::AddGameModels(models, std::get_if<UnitTemplates>(&templates));
    ASSERT_GE(levels.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        const LocationDesc& place = levels[i].location;
        SCOPED_TRACE(place.name);
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_NE(place.ground, levels[j].location.ground) << "shared with " << levels[j].location.name;
            EXPECT_NE(place.light.sky, levels[j].location.light.sky) << "shared with " << levels[j].location.name;
            EXPECT_NE(place.light.sun, levels[j].location.light.sun) << "shared with " << levels[j].location.name;
        }
        EXPECT_TRUE(models.Find(place.ground).IsValid()) << place.ground;
        EXPECT_FALSE(place.decals.empty()) << "something to see in the play area";
        for (const DecalScatter& decal : place.decals) {
            const render::Model* model = models.Get(models.Find(decal.model));
            // A null model has to end the test here, because the next checks read through the
            // pointer.
            ASSERT_NE(model, nullptr) << decal.model;
            EXPECT_GT(model->boundsRadius, 0.0f) << decal.model;
            // The height in the world is the model's height times the scatter's scale: a 0.1 m
            // model passes at scale 3 (0.3 m) and fails at scale 4 (0.4 m).
            EXPECT_LE(model->height * decal.scale, kDecalHeightLimit) << decal.model << " at scale " << decal.scale;
        }
        for (const PropRing& ring : place.props) EXPECT_TRUE(models.Find(ring.model).IsValid()) << ring.model;
    }
}

// The nearest a prop may stand lies off the arena's navigation surface all the way round, so no
// army walks into a tree or a rock.
TEST(ShippedLevelList, PropRingsStandOffTheGroundTheArmiesWalk) {
    constexpr float kPropFootprint = 2.5f;  // m: the widest prop at its largest scale
    const auto built = nav::BuildNavMesh(nav::MakeFlatGround(ArenaGround()), ArenaNavMesh());
    // This refers into the variant above, which must stay in scope while the mesh is used. If the
    // build failed, std::get throws and the test fails here.
    const nav::NavMesh& mesh = std::get<nav::NavMesh>(built);
    for (int k = 0; k < 72; ++k) {
        // The 72 points lie 5 degrees apart round the origin, starting on the z axis: k = 18 gives
        // 90 degrees, which is on the x axis.
        const float angle = 6.2831853f * static_cast<float>(k) / 72.0f;
        const glm::vec3 nearest = (kMinPropRadius - kPropFootprint) * glm::vec3(std::sin(angle), 0.0f, std::cos(angle));
        EXPECT_FALSE(mesh.IsOnMesh(nearest)) << "at " << nearest.x << ", " << nearest.z;
    }
}

TEST(ShippedLevelList, TheFirstLevelIsEasyForTheNewArmyAndNoLevelOutweighsThePlayer) {
    const LevelList& levels = Shipped();
    auto templates = LoadUnitTemplates(std::filesystem::path(EMBER_CONTENT_DIR) / kUnitTemplatesFileName);
    const UnitTemplates& units = std::get<UnitTemplates>(templates);
    // These sums are written out rather than read from units.json, so they have to change together
    // with the stats of the two level 1 units.
    constexpr std::int32_t kNewArmyHealth = 210, kNewArmyDamage = 42;  // DragonLVL1 + MonsterLVL1
    for (const core::BotZoneData& army : levels[0].bots) {
        ASSERT_FALSE(army.allEntity.empty()) << "level 1 meets fixed armies only";
        std::int32_t health = 0, damage = 0;
        for (core::EntityNames name : army.allEntity) {
            health += units.Get(name).health;
            damage += units.Get(name).damage;
        }
        // A strict comparison with half plus one means at most half: 210 / 2 + 1 is 106, so 105
        // health passes. By the same sum 21 damage passes and 22 does not.
        EXPECT_LT(health, kNewArmyHealth / 2 + 1);
        EXPECT_LT(damage, kNewArmyDamage / 2 + 1);
    }
    // The army meets a level's bot zones one after the other and its fallen stay down, and a
    // fight goes with health times damage: so the squares of the generated armies' top shares
    // (each of health and of damage) add up, and together they stay below the army's own.
    // Each pass scales the shares by its coefficient; the passes past the list take the last.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // A level without coefficients still gets one round, at a share of 1, so its armies are
        // checked as well.
        const std::size_t passes = std::max<std::size_t>(levels[i].passCoefficients.size(), 1);
        for (std::size_t pass = 1; pass <= passes; ++pass) {
            const float passShare = levels[i].passCoefficients.empty() ? 1.0f : levels[i].passCoefficients[pass - 1];
            float squaredTops = 0.0f;
            for (std::size_t a = 0; a < levels[i].bots.size(); ++a) {
                const core::BotZoneData& army = levels[i].bots[a];
                if (!army.allEntity.empty()) continue;
                EXPECT_GE(army.maxRange - army.minRange, 20.0f) << "level " << i + 1 << " army " << a << ": wide enough to land in";
                // maxRange is a percentage above or below the player's strength. With both
                // coefficients at 1, a maxRange of -20 gives 0.8, which adds 0.64 to the sum. Two
                // such armies reach 1.28 and fail together though each passes alone; two at -40
                // add 0.36 each, 0.72 in all, and pass.
                const float topShare = army.coefficient * passShare * (1.0f + army.maxRange / 100.0f);
                EXPECT_LE(topShare, 1.0f) << "level " << i + 1 << " army " << a << " pass " << pass << ": one army never outweighs the player's";
                // Only the first army of a chest level stays out of the sum. Later armies on that
                // level count, and the chest army still has to meet the width and top share checks
                // above.
                if (!(a == 0 && IsChestLevel(i))) squaredTops += topShare * topShare;  // a chest does no damage
            }
            // Strictly below 1, so a lone fighting army with a top share of exactly 1 passes its
            // own check and fails this one.
            EXPECT_LT(squaredTops, 1.0f) << "level " << i + 1 << " pass " << pass;
        }
    }
}

// One way to spoil the document from OneLevel and the error it must cause. The field is compared
// whole but the reason only by its start, so a case need not repeat limits that come later in the
// message.
struct BadFile {
    std::function<void(nlohmann::json&)> change;
    std::string field;
    std::string reasonStart;
};

// Builds a new document on each call, so one case's edit cannot reach the next. The fixed army
// stands at bots[0] and the generated one at bots[1]; the cases address them by index, so that
// order matters.
nlohmann::json OneLevel() {
    return nlohmann::json::parse(R"({"levels": [{
        "location": {"name": "A", "ground": "Ground_Snow", "tint": [1, 2, 3],
                     "props": [{"model": "Pine", "count": 3, "radius": 116, "phase": 0.5, "scale": 1}],
                     "light": {"sun": [255, 240, 220], "ambient": [100, 110, 130], "sky": [140, 200, 250]},
                     "decals": [{"model": "Pebbles", "count": 40, "scale": 1}]},
        "platform": {"sinkSeconds": 1, "scaleSeconds": 1},
        "music": "music_snow",
        "bots": [{"units": ["DragonLVL1"]}, {"minRange": -50, "maxRange": -20, "coefficient": 1}]}]})");
}

TEST(LevelListLoader, EveryFaultNamesTheFileAndTheField) {
    // Several cases lean on values in OneLevel: a maxRange of -60 is wrong because minRange there
    // is -50, and the copied level is reported at levels[1], the later of the two that share the
    // name. A coefficient of 11 is refused with the same opening words as 0, so the range is
    // bounded above too.
    const BadFile kCases[] = {
        {[](auto& j) { j["levels"] = nlohmann::json::array(); }, "levels", "must hold at least one level"},
        {[](auto& j) { j["levels"][0]["location"].erase("ground"); }, "levels[0].location.ground", "missing"},
        {[](auto& j) { j["levels"][0]["location"]["tint"] = {1, 2}; }, "levels[0].location.tint", ""},
        {[](auto& j) { j["levels"][0]["location"]["props"][0]["radius"] = 40; }, "levels[0].location.props[0].radius",
         "out of range"},
        {[](auto& j) { j["levels"][0]["location"]["light"]["sky"] = {1, 2}; }, "levels[0].location.light.sky", ""},
        {[](auto& j) { j["levels"][0]["location"]["light"].erase("sun"); }, "levels[0].location.light.sun", "missing"},
        {[](auto& j) { j["levels"][0]["location"]["decals"][0]["count"] = 0; }, "levels[0].location.decals[0].count",
         "out of range"},
        {[](auto& j) { j["levels"][0]["location"]["decals"][0]["model"] = ""; }, "levels[0].location.decals[0].model",
         "must name"},
        {[](auto& j) { j["levels"].push_back(j["levels"][0]); }, "levels[1].location.name", "\"A\" names"},
        {[](auto& j) { j["levels"][0]["bots"] = nlohmann::json::array(); }, "levels[0].bots", "must hold 1 to 4"},
        {[](auto& j) { j["levels"][0]["bots"][0]["units"][0] = "DragonLVL16"; }, "levels[0].bots[0].units[0]",
         "not a unit name"},
        {[](auto& j) { j["levels"][0]["bots"][0]["minRange"] = 1; }, "levels[0].bots[0].minRange",
         "a fixed army has no strength band"},
        {[](auto& j) { j["levels"][0]["bots"][1]["maxRange"] = -60; }, "levels[0].bots[1].maxRange",
         "must not be below minRange"},
        {[](auto& j) { j["levels"][0]["bots"][1]["coefficient"] = 0; }, "levels[0].bots[1].coefficient", "must be above 0"},
        {[](auto& j) { j["levels"][0]["bots"][1].erase("minRange"); }, "levels[0].bots[1].minRange", "missing"},
        {[](auto& j) { j["levels"][0].erase("music"); }, "levels[0].music", "missing"},
        {[](auto& j) { j["levels"][0]["passCoefficients"] = 1.2; }, "levels[0].passCoefficients", "expected an array"},
        {[](auto& j) { j["levels"][0]["passCoefficients"] = nlohmann::json::array(); }, "levels[0].passCoefficients",
         "must hold 1 to 16"},
        {[](auto& j) { j["levels"][0]["passCoefficients"] = {1, "more"}; }, "levels[0].passCoefficients[1]", "must be a number"},
        {[](auto& j) { j["levels"][0]["passCoefficients"] = {1, 0}; }, "levels[0].passCoefficients[1]", "must be above 0"},
        {[](auto& j) { j["levels"][0]["passCoefficients"] = {11}; }, "levels[0].passCoefficients[0]", "must be above 0"},
    };
    testing::TempFolder folder;
    for (const BadFile& c : kCases) {
        SCOPED_TRACE(c.field);
        nlohmann::json file = OneLevel();
        c.change(file);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the loader opens it. Each case overwrites the file of the one before.
        std::ofstream(folder / "levels.json") << file.dump();
        const LevelListOrError loaded = LoadLevelList(folder / "levels.json");
        const auto* error = std::get_if<LoadError>(&loaded);
        ASSERT_NE(error, nullptr);
        // The error carries the bare file name, without the temporary folder, so the expected text
        // is the same on every run.
        EXPECT_EQ(error->file, "levels.json");
        EXPECT_EQ(error->field, c.field);
        EXPECT_TRUE(error->reason.starts_with(c.reasonStart)) << error->reason;
    }
    // The unedited document has to load, which ties each failure above to its one change and not
    // to a fault in OneLevel.
    std::ofstream(folder / "levels.json") << OneLevel().dump();
    EXPECT_TRUE(std::holds_alternative<LevelList>(LoadLevelList(folder / "levels.json")));
    nlohmann::json passes = OneLevel();
    passes["levels"][0]["passCoefficients"] = {1, 1.25};
    std::ofstream(folder / "levels.json") << passes.dump();
    const LevelListOrError loaded = LoadLevelList(folder / "levels.json");
    ASSERT_TRUE(std::holds_alternative<LevelList>(loaded));
    // 1.0 and 1.25 have exact binary forms, so the floats can be compared for equality.
    EXPECT_EQ(std::get<LevelList>(loaded)[0].passCoefficients, (std::vector<float>{1.0f, 1.25f}));
}

TEST(LevelData, APassTakesItsOwnCoefficientAndPassesPastTheListTakeTheLast) {
    core::LevelData level;
    EXPECT_EQ(core::PassCoefficient(level, 3), 1.0f) << "none given: the bands as they stand";
    level.passCoefficients = {1.0f, 1.2f, 0.9f};
    struct Case { std::int32_t pass; float want; };
    // Passes count from 1, so pass 3 takes the entry at index 2. Pass 7 runs past the three
    // entries and takes the last, 0.9, while 0 and -2 fall below the first pass and take the first
    // entry, 1.0.
    for (const auto [pass, want] : {Case{1, 1.0f}, Case{2, 1.2f}, Case{3, 0.9f}, Case{7, 0.9f}, Case{0, 1.0f}, Case{-2, 1.0f}}) {
        EXPECT_EQ(core::PassCoefficient(level, pass), want) << "pass " << pass;
    }
}

TEST(LevelListLoader, ABadListStopsTheGameWithStatusTwoAndALineNamingTheField) {
    log::LogCapture log;
    testing::TestWorld world;
    testing::TempFolder content;
    // The content folder is a temporary one here, so it gets a good units.json of its own and the
    // level list is left as the only fault.
    std::filesystem::copy_file(std::filesystem::path(EMBER_CONTENT_DIR) / kUnitTemplatesFileName, content / "units.json");
    nlohmann::json file = OneLevel();
    file["levels"][0]["bots"][1]["coefficient"] = "strong";
    std::ofstream(content / "levels.json") << file.dump();
    RegisterGameScene(world.GetRuntime(), {.dataFolder = world.DataFolder(), .contentFolder = content.Path()});
    ASSERT_TRUE(world.GetRuntime().LoadSceneByName(kGameSceneName));
    // The status and the log are read only after these frames have run.
    world.Frames(2);
    EXPECT_EQ(world.GetRuntime().QuitStatus(), 2);
    // The match ends at the colon after the field, which leaves the wording of the reason free to
    // change.
    EXPECT_TRUE(log.Contains("levels.json: levels[0].bots[1].coefficient:"));
}

}  // namespace
}  // namespace ember::content
