#include "content/level_objects.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "arena/bot_zone.h"
#include "content/art/game_sounds.h"
#include "content/unit_templates.h"
#include "content/zone_objects.h"
#include "core/unit_catalogue.h"
#include "arena/level_controller.h"
#include "platform/anim/animation_controller.h"
#include "platform/nav/nav_agent.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "platform/visual/mesh_renderer.h"
#include "platform/render/scene_light.h"

namespace ember::content {
namespace {

constexpr float kTau = 6.2831853f;
constexpr float kPlatformDepth = 1.5f;     // m the platform sinks in "Underground"
constexpr float kPlatformScale = 1.12f;    // the plinth stands a little wider than the board's base
constexpr float kPlatformHeight = -0.28f;  // m: its top just under the board's base
constexpr float kIdleSeconds = 1.0f;

// Decals cover the play area from just past the board's platform out to the widest circle (75 m)
// and a little beyond, so the ground has something to read everywhere a battle goes.
constexpr float kDecalInnerRadius = 7.0f;   // m: the board's platform reaches about 5 m
constexpr float kDecalOuterRadius = 80.0f;  // m: the navigation surface's edge
constexpr float kGoldenAngle = 2.3999632f;  // radians: successive points of a sunflower spiral never line up

// The bot zone's own agent: about the pace of its units (4 m/s plus catch-up), so the formation
// keeps up; a small radius, so it does not shoulder its own units aside.
constexpr nav::AgentDesc kBotZoneAgent{.speed = 3.5f, .acceleration = 8.0f, .radius = 0.3f, .stoppingDistance = 0.2f};

std::shared_ptr<const anim::AnimatorDesc> PlatformAnimator(const PlatformDesc& platform) {
    auto desc = std::make_shared<anim::AnimatorDesc>();
    // PlatformMotion compares these state names as text, so a renamed state would leave the
    // platform in its idle pose.
    desc->states = {
        {.name = "Idle", .length = kIdleSeconds, .loops = true},
        {.name = "Underground", .length = platform.sinkSeconds, .loops = false},
        {.name = "Scale", .length = platform.scaleSeconds, .loops = false},
        {.name = "Gone", .length = kIdleSeconds, .loops = true},
    };
    desc->transitions = {{.trigger = "Idle", .to = "Idle"},
                         {.trigger = "Underground", .to = "Underground"},
                         {.trigger = "Scale", .to = "Scale"}};
    // "Gone" has no trigger of its own: it follows the end of either move and loops, which holds
    // the platform away until "Idle" is triggered.
    desc->exits = {{.from = "Underground", .to = "Gone"}, {.from = "Scale", .to = "Gone"}};
    return desc;
}

// Moves the platform as its animation says: down while sinking, smaller while scaling away,
// out of sight once gone, back in place at "Idle".
class PlatformMotion : public Behaviour {
public:
    PlatformMotion(GameObject& object, anim::AnimationController& anim) : Behaviour(object), anim_(anim) {}

    void OnFrame() override {
        const std::string_view state = anim_.CurrentState();
        // Keeps the pose within its end points should the time run past the end of a state.
        const float t = std::clamp(anim_.NormalizedTime(), 0.0f, 1.0f);
        // The defaults are the idle pose. The pose is worked out afresh from the state each frame,
        // so returning to "Idle" needs no reset.
        float depth = 0.0f;
        float scale = kPlatformScale;
        // Halfway through "Underground" the depth is 0.75 m, putting the platform at -1.03 m;
        // halfway through "Scale" the size is 0.56 and the height is unchanged.
        if (state == "Underground") depth = kPlatformDepth * t;
        if (state == "Scale") scale = kPlatformScale * (1.0f - t);
        // After "Scale" too, the platform waits at full size but 1.5 m down, since only the depth
        // is set here.
        if (state == "Gone") depth = kPlatformDepth;
        GetTransform().SetLocalPosition({0.0f, kPlatformHeight - depth, 0.0f});
        GetTransform().SetLocalScale(glm::vec3(std::max(scale, 0.0f)));
    }

private:
    anim::AnimationController& anim_;
};

void BuildProps(Scene& scene, GameObject& location, const LocationDesc& desc) {
    for (const PropRing& ring : desc.props) {
        for (std::int32_t k = 0; k < ring.count; ++k) {
            // Spreads the props evenly: with a count of 4 and a phase of 0.125 they stand at 45,
            // 135, 225 and 315 degrees. The casts matter, as k / count in integers would be 0 for
            // each prop. A count of 0 never gets here, because the loop does not run.
            const float angle = kTau * (ring.phase + static_cast<float>(k) / static_cast<float>(ring.count));
            GameObject& prop = scene.CreateObject(ring.model, &location);
            // Angle 0 lies on the +z axis and grows towards +x.
            prop.GetTransform().SetLocalPosition({std::sin(angle) * ring.radius, 0.0f, std::cos(angle) * ring.radius});
            prop.GetTransform().SetLocalScale(glm::vec3(ring.scale));
            prop.AddComponent<MeshRenderer>(ring.model);
        }
    }
}

// The k-th of `count` points of a sunflower spiral over the ring between the two radii: an even
// spread with no rows for the eye to catch, the same on every run. Each kind of decal turns its
// spiral by its own share of a turn so kinds do not sit on one another.
glm::vec3 SpiralPoint(std::int32_t k, std::int32_t count, float turn) {
    const float share = (static_cast<float>(k) + 0.5f) / static_cast<float>(count);
    const float inner = kDecalInnerRadius * kDecalInnerRadius;
    const float radius = std::sqrt(inner + share * (kDecalOuterRadius * kDecalOuterRadius - inner));
    const float angle = kGoldenAngle * static_cast<float>(k) + kTau * turn;
    return {std::sin(angle) * radius, 0.0f, std::cos(angle) * radius};
}

void BuildDecals(Scene& scene, GameObject& location, const LocationDesc& desc) {
    for (std::size_t kind = 0; kind < desc.decals.size(); ++kind) {
        const DecalScatter& decal = desc.decals[kind];
        const float turn = static_cast<float>(kind) / static_cast<float>(desc.decals.size());
        for (std::int32_t k = 0; k < decal.count; ++k) {
            GameObject& piece = scene.CreateObject(decal.model, &location);
            piece.GetTransform().SetLocalPosition(SpiralPoint(k, decal.count, turn));
            piece.GetTransform().SetLocalRotation(glm::angleAxis(kGoldenAngle * static_cast<float>(3 * k), glm::vec3(0, 1, 0)));
            piece.GetTransform().SetLocalScale(glm::vec3(decal.scale));
            piece.AddComponent<MeshRenderer>(decal.model).castsShadow = false;  // flat: nothing to cast
        }
    }
}

SceneLightDesc LightOf(const LocationDesc& desc) {
    SceneLightDesc light;
    light.light.colour = desc.light.sun;
    light.light.ambient = desc.light.ambient;
    light.skyColour = desc.light.sky;
    return light;
}

anim::AnimationController& BuildPlatform(Scene& scene, GameObject& location, const PlatformDesc& desc) {
    GameObject& platform = scene.CreateObject("Platform", &location);
    // The same pose that PlatformMotion gives in "Idle", so the platform is right even before its
    // first frame.
    platform.GetTransform().SetLocalPosition({0.0f, kPlatformHeight, 0.0f});
    platform.GetTransform().SetLocalScale(glm::vec3(kPlatformScale));
    platform.AddComponent<MeshRenderer>("BoardBase").castsShadow = false;
    auto& anim = platform.AddComponent<anim::AnimationController>(PlatformAnimator(desc));
    // Added after the animation controller, because it keeps a reference to it.
    platform.AddComponent<PlatformMotion>(anim);
    return anim;
}

// The bot armies' building blocks: every level of each line, as the unit templates give them.
core::StatTables UnitStatTables(const UnitTemplates& units) {
    const auto stats = [&units](core::UnitLine line, int level) {
        const UnitTemplate* unit = units.Find(core::UnitName(line, level));
        return unit != nullptr ? core::UnitStats{unit->entityName, unit->health, unit->damage} : core::UnitStats{};
    };
    core::StatTables tables;
    for (int level = 1; level <= core::kStatTableLevels; ++level) {
        const auto entry = static_cast<std::size_t>(level - 1);
        tables.dragons[entry] = stats(core::UnitLine::Dragon, level);
        tables.monsters[entry] = stats(core::UnitLine::Monster, level);
        tables.chests[entry] = stats(core::UnitLine::MoneyChest, level);
    }
    return tables;
}

}  // namespace

std::vector<core::LevelData> BuildLocations(Scene& scene, const LevelList& levels) {
    GameObject& holder = scene.CreateObject("Locations");
    std::vector<core::LevelData> records;
    for (const LevelDesc& level : levels) {
        GameObject& location = scene.CreateObject(level.location.name, &holder);
        location.SetActive(false);  // the level controller shows the current one
        GameObject& ground = scene.CreateObject("Ground", &location);
        ground.GetTransform().SetLocalScale({kLocationGroundScale, 1.0f, kLocationGroundScale});
        ground.AddComponent<MeshRenderer>(level.location.ground, Material{.color = glm::vec4(level.location.tint, 1.0f)})
            .castsShadow = false;
        BuildProps(scene, location, level.location);
        BuildDecals(scene, location, level.location);
        location.AddComponent<SceneLight>(LightOf(level.location));
        anim::AnimationController& platform = BuildPlatform(scene, location, level.platform);
        records.push_back({.location = &location, .platformAnim = &platform, .locationMusic = art::GameSoundClip(level.music), .allBots = level.bots,
                           .passCoefficients = level.passCoefficients});
    }
    return records;
}

void BuildLevelController(Scene& scene, std::vector<core::LevelData> levels, const UnitTemplates& units) {
    scene.CreateObject("LevelController").AddComponent<arena::LevelController>(std::move(levels), UnitStatTables(units));
}

ObjectTemplate BotZoneTemplate() {
    // The function runs on the root object it is given and captures nothing, so it can be kept and
    // called after this one returns.
    return {std::string(kBotZoneTemplateName), [](GameObject& root) {
                root.SetTag(std::string(kBotTag));
                root.AddComponent<nav::NavAgent>(kBotZoneAgent);
                BuildZone<arena::BotZone>(root);
            }};
}

}  // namespace ember::content
