/*
 * Fills FrameDraw values by hand for a merge board and an arena, with camera, meshes, particles
 * and UI quads. Each builder sets the camera first, then appends meshes and particles, and adds
 * the HUD in screen pixels scaled from a 720-pixel-wide layout. Movement comes from the seconds
 * argument alone, so equal arguments give equal frames. The arena's zone indicators need the
 * finished camera, since they project world points through it to find their place on screen.
 */
#include "samples/sample_frames.h"

#include <array>
#include <cmath>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "content/art/models/scenery_models.h"
#include "content/art/models/unit_look.h"
#include "core/unit_catalogue.h"

namespace ember::render {
namespace {

// The scale is viewport width divided by this: a 1080-pixel-wide view gives 1.5, so a 16-unit
// margin becomes 24 pixels. Height plays no part in the scale.
constexpr float kReferenceWidth = 720.0f;  // px; the HUD is laid out for this width and scaled
constexpr float kFieldOfView = 50.0f;      // degrees, vertical
constexpr float kNear = 0.3f, kFar = 250.0f;  // m
const glm::vec4 kWhiteText{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kPlayerRing{0.3f, 0.75f, 1.0f, 0.9f};
const glm::vec4 kEnemyRing{1.0f, 0.3f, 0.25f, 0.9f};

// A unit's line and level, which core::UnitName turns into the name its model is looked up by.
struct Placed {
    core::UnitLine line;
    int level;
};

// Units face −Z on the board (Euler 0, 180, 0), towards the camera.
glm::mat4 FacingCamera(glm::vec3 at) { return glm::rotate(glm::translate(glm::mat4(1.0f), at), glm::radians(180.0f), glm::vec3(0, 1, 0)); }

// The eye must not sit straight above or below the target, because the up vector is fixed at +Y
// and glm::lookAt has no solution when the two are parallel.
CameraDraw LookAt(glm::ivec2 viewport, glm::vec3 eye, glm::vec3 target, glm::vec3 sky) {
    CameraDraw camera;
    camera.viewport = viewport;
    camera.view = glm::lookAt(eye, target, glm::vec3(0, 1, 0));
    // The floor of 1 keeps a viewport of zero height from dividing by zero.
    const float aspect = static_cast<float>(viewport.x) / static_cast<float>(std::max(viewport.y, 1));
    camera.projection = glm::perspective(glm::radians(kFieldOfView), aspect, kNear, kFar);
    camera.clearColour = sky;
    return camera;
}

UiText Label(std::string text, glm::vec2 position, glm::vec2 size, float px, TextAlign align = TextAlign::Centre) {
    UiText label;
    label.text = std::move(text);
    label.position = position;
    label.size = size;
    label.fontSizePx = px;
    label.colour = kWhiteText;
    label.align = align;
    label.isBold = true;
    // The outline is 9% of the font size but at least 2 pixels: 46 gives 4.14, while 20 would give
    // 1.8 and is raised to 2.
    label.outlinePx = std::max(2.0f, px * 0.09f);
    return label;
}

// Screen y grows upward from the bottom, so rows are placed by subtracting from the top. At
// 720×1280 the scale is 1 and top is 1256, which puts the panel between y 1152 and 1256.
// Backgrounds are appended before what sits on them.
void AddTopPanel(FrameDraw& frame, float s, glm::vec2 screen) {
    const float top = screen.y - 24.0f * s;
    frame.ui.push_back(RectQuad({16 * s, top - 104 * s}, {screen.x - 32 * s, 104 * s}, "panel_wide"));
    frame.ui.push_back(RectQuad({34 * s, top - 88 * s}, {72 * s, 72 * s}, "coin"));
    frame.ui.push_back(Label("600", {114 * s, top - 88 * s}, {180 * s, 72 * s}, 46 * s, TextAlign::Left));
    frame.ui.push_back(Label("LEVEL 3", {screen.x * 0.5f - 60 * s, top - 88 * s}, {220 * s, 72 * s}, 38 * s));
    frame.ui.push_back(RectQuad({screen.x - 110 * s, top - 90 * s}, {76 * s, 76 * s}, "button_round"));
    frame.ui.push_back(RectQuad({screen.x - 98 * s, top - 78 * s}, {52 * s, 52 * s}, "icon_settings"));
    // Five level slots under the panel: two done, the current one, two to come.
    const char* slots[5] = {"progress_slot_completed", "progress_slot_completed", "progress_slot_current", "progress_slot_next", "progress_slot_next"};
    const float barY = top - 160 * s;
    frame.ui.push_back(RectQuad({110 * s, barY + 16 * s}, {screen.x - 220 * s, 22 * s}, "progress_bar_bg"));
    // Starts 4 units further in and is 8 narrower than the background, leaving 4 at each end, with
    // 3 above and below.
    frame.ui.push_back(RectQuad({114 * s, barY + 19 * s}, {screen.x - 228 * s, 16 * s}, "progress_bar_fill", glm::vec4(1.0f)));
    // Must directly follow the push of the fill quad: std::get throws if the last UI entry is a
    // text. Half full brings the bar to the centre of the third slot, the current one.
    std::get<UiQuad>(frame.ui.back()).fill = 0.5f;
    for (int i = 0; i < 5; ++i) {
        // Spreads the slot centres evenly over the bar and steps back half a slot. At width 720
        // the centres are 110, 235, 360, 485 and 610, so the first slot's left edge is at 82.
        const float x = 110 * s + (screen.x - 220 * s) * static_cast<float>(i) / 4.0f - 28 * s;
        frame.ui.push_back(RectQuad({x, barY}, {56 * s, 56 * s}, slots[i]));
    }
    frame.ui.push_back(RectQuad({screen.x - 100 * s, barY + 8 * s}, {64 * s, 56 * s}, "chest_closed"));
}

void AddLobbyButtons(FrameDraw& frame, float s, glm::vec2 screen) {
    const float fightWidth = 420 * s, fightHeight = 150 * s;
    const float fightX = (screen.x - fightWidth) * 0.5f, fightY = 200 * s;
    frame.ui.push_back(RectQuad({fightX, fightY}, {fightWidth, fightHeight}, "button_orange"));
    // The text box starts 16 units higher and is shorter by the same amount, so its top stays
    // level with the button's and the caption's centre rises by 8.
    frame.ui.push_back(Label("FIGHT!", {fightX, fightY + 16 * s}, {fightWidth, fightHeight - 16 * s}, 72 * s));
    struct Buy {
        const char* button;
        const char* card;
        float x;
    };
    const Buy buys[2] = {{"button_green", "unit_DragonLVL1", 30 * s}, {"button_blue", "unit_MonsterLVL1", screen.x * 0.5f + 15 * s}};
    // Leaves 30 units at both screen edges and between the buttons: at width 720 they span 30 to
    // 345 and 375 to 690.
    const float buyWidth = screen.x * 0.5f - 45 * s, buyHeight = 140 * s, buyY = 40 * s;
    for (const Buy& buy : buys) {
        frame.ui.push_back(RectQuad({buy.x, buyY}, {buyWidth, buyHeight}, buy.button));
        frame.ui.push_back(RectQuad({buy.x + 14 * s, buyY + 30 * s}, {96 * s, 96 * s}, buy.card));
        frame.ui.push_back(RectQuad({buy.x + 118 * s, buyY + 50 * s}, {52 * s, 52 * s}, "coin"));
        // The box starts 174 units in and is 184 narrower than the button, so it ends 10 units
        // short of the right edge.
        frame.ui.push_back(Label("200", {buy.x + 174 * s, buyY + 40 * s}, {buyWidth - 184 * s, 72 * s}, 46 * s, TextAlign::Left));
    }
    frame.ui.push_back(RectQuad({20 * s, 380 * s}, {100 * s, 100 * s}, "button_round"));
    frame.ui.push_back(RectQuad({36 * s, 396 * s}, {68 * s, 68 * s}, "icon_collection"));
}

// The index is the board cell, filled row by row with the row nearest the camera first. The last
// four units are at level 11 or above, so they are the ones BuildBoardSample surrounds with
// sparkles.
std::array<Placed, 16> BoardArmy() {
    return {{{core::UnitLine::Dragon, 1}, {core::UnitLine::Monster, 1}, {core::UnitLine::Dragon, 2}, {core::UnitLine::Monster, 2},
             {core::UnitLine::Dragon, 3}, {core::UnitLine::Monster, 3}, {core::UnitLine::Dragon, 4}, {core::UnitLine::Monster, 5},
             {core::UnitLine::Dragon, 6}, {core::UnitLine::Monster, 7}, {core::UnitLine::Dragon, 8}, {core::UnitLine::Monster, 9},
             {core::UnitLine::Dragon, 11}, {core::UnitLine::Monster, 12}, {core::UnitLine::Dragon, 13}, {core::UnitLine::Dragon, 15}}};
}

// Appends one transparent disc and then sixteen units standing on it. The army's order decides the
// places: the first four entries form the core and the other twelve stand on the circle around it.
void AddZone(FrameDraw& frame, const ModelLibrary& models, glm::vec3 centre, float radius, glm::vec4 ring, const std::array<Placed, kUnitsPerZone>& army,
             float facingDegrees, float seconds, int zoneIndex) {
    MeshDraw disc;
    disc.model = models.Find("ZoneRing");
    disc.world = glm::scale(glm::translate(glm::mat4(1.0f), centre), glm::vec3(radius, 1.0f, radius));
    disc.tint = ring;
    disc.isTransparent = true;
    frame.meshes.push_back(disc);
    // Two rings of units around a core of four, the strongest in the middle.
    for (int i = 0; i < kUnitsPerZone; ++i) {
        glm::vec2 offset;
        // The core stands at quarter turns starting near 45°, at 0.22 of the radius; for the
        // player's 4.2 that is about 0.92 from the centre.
        if (i < 4) offset = glm::vec2(std::cos(1.5708f * static_cast<float>(i) + 0.78f), std::sin(1.5708f * static_cast<float>(i) + 0.78f)) * radius * 0.22f;
        else {
            // Twelve units spaced 30° apart, with unit 4 at angle 0; at radius 4.2 they stand
            // about 2.6 from the centre.
            const float a = 6.2832f * static_cast<float>(i - 4) / 12.0f;
            offset = glm::vec2(std::cos(a), std::sin(a)) * radius * 0.62f;
        }
        const Placed& unit = army[static_cast<std::size_t>(i)];
        MeshDraw draw;
        draw.model = models.Find(core::UnitName(unit.line, unit.level));
        // The turn is multiplied in after the move, so each unit turns about its own feet and not
        // about the zone's centre or the world origin.
        draw.world = glm::rotate(glm::translate(glm::mat4(1.0f), centre + glm::vec3(offset.x, 0.0f, offset.y)), glm::radians(facingDegrees), glm::vec3(0, 1, 0));
        // Index 1 is the first bot zone; the others, the player's zone 0 included, play the moving
        // pose.
        const bool isFighting = zoneIndex == 1;
        // The phase is a fraction of the clip in [0, 1), shifted by 0.13 per unit so that they do
        // not move in step. For unit 5 moving at 1 s it is 1.3 + 0.65 = 1.95, which wraps to 0.95.
        draw.pose = {isFighting ? "Attack" : "Move", std::fmod(seconds * (isFighting ? 0.9f : 1.3f) + static_cast<float>(i) * 0.13f, 1.0f)};
        draw.castsBlobShadow = true;
        frame.meshes.push_back(draw);
    }
}

// Projects a point 4.5 above the zone and centres a health and damage box there, or on the
// screen's border if the point is out of view. The camera must already hold its final matrices and
// viewport.
void AddIndicator(FrameDraw& frame, float s, const CameraDraw& camera, glm::vec3 zone, int health, int damage, bool isPlayer) {
    glm::vec3 p = WorldToScreen(camera, zone + glm::vec3(0.0f, 4.5f, 0.0f));
    const glm::vec2 screen(camera.viewport);
    const glm::vec2 size(232 * s, 64 * s);
    const bool isOnScreen = p.z >= 0.0f && p.x >= 0.0f && p.y >= 0.0f && p.x <= screen.x && p.y <= screen.y;
    if (!isOnScreen) {  // pinned to the border toward the zone, with an arrow pointing at it
        const glm::vec2 centre = screen * 0.5f;
        glm::vec2 d = glm::vec2(p) - centre;
        // Dividing by a negative w mirrors a point behind the camera through the screen centre, so
        // the direction is turned round.
        if (p.z < 0.0f) d = -d;
        const glm::vec2 inset = centre - glm::vec2(130 * s, 90 * s);
        // Scales the direction until it first meets a rectangle inset by 130 and 90 units, which
        // keeps the whole box on screen. At 720×1280 the half extents are 230 and 550, so d =
        // (460, 100) gives min(0.5, 5.5) = 0.5 and the box lands 230 right of the centre and 50
        // up. The 1e-3 floor avoids dividing by zero when the direction runs along one axis.
        const float t = std::min(inset.x / std::max(std::abs(d.x), 1e-3f), inset.y / std::max(std::abs(d.y), 1e-3f));
        p = glm::vec3(centre + d * t, 0.0f);
        const glm::vec2 dir = glm::normalize(d);
        // The direction turned a quarter turn, used to give the arrow its width.
        const glm::vec2 side(-dir.y, dir.x);
        const glm::vec2 tip = glm::vec2(p) + dir * 70.0f * s;
        UiQuad arrow;
        arrow.sprite = "indicator_arrow";
        const float h = 22 * s;
        // Corners 0 and 1 form the back edge and 2 and 3 the edge at the tip, making a square of
        // 44 units that turns with the direction.
        arrow.corners[0] = tip - dir * 2.0f * h - side * h;
        arrow.corners[1] = tip - dir * 2.0f * h + side * h;
        arrow.corners[2] = tip + side * h;
        arrow.corners[3] = tip - side * h;
        frame.ui.push_back(arrow);
    }
    const glm::vec2 min = glm::vec2(p) - size * 0.5f;
    frame.ui.push_back(RectQuad(min, size, "panel_dark"));
    frame.ui.push_back(RectQuad(min + glm::vec2(8 * s, 14 * s), {36 * s, 36 * s}, "icon_health"));
    frame.ui.push_back(Label(fmt::format("{}", health), min + glm::vec2(46 * s, 0), {70 * s, size.y}, 26 * s, TextAlign::Left));
    frame.ui.push_back(RectQuad(min + glm::vec2(124 * s, 14 * s), {36 * s, 36 * s}, "icon_damage"));
    frame.ui.push_back(Label(fmt::format("{}", damage), min + glm::vec2(162 * s, 0), {64 * s, size.y}, 26 * s, TextAlign::Left));
    // Reaches back to the dark panel, the first of the five entries just pushed. Adding or
    // removing one of them means changing the 5; landing on a text entry would make std::get
    // throw.
    if (isPlayer) std::get<UiQuad>(frame.ui[frame.ui.size() - 5]).colour = glm::vec4(0.2f, 0.45f, 0.9f, 0.9f);
}

}  // namespace

// Corners run from bottom left to bottom right, top right and top left, with y pointing up.
UiQuad RectQuad(glm::vec2 min, glm::vec2 size, const char* sprite, glm::vec4 colour) {
    UiQuad quad;
    quad.corners[0] = min;
    quad.corners[1] = min + glm::vec2(size.x, 0.0f);
    quad.corners[2] = min + size;
    quad.corners[3] = min + glm::vec2(0.0f, size.y);
    quad.sprite = sprite;
    quad.colour = colour;
    return quad;
}

glm::vec3 WorldToScreen(const CameraDraw& camera, glm::vec3 world) {
    const glm::vec4 clip = camera.projection * camera.view * glm::vec4(world, 1.0f);
    // Keeps a point level with the camera from dividing by zero; the returned z still carries the
    // unmodified w.
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    return {(ndc * 0.5f + 0.5f) * glm::vec2(camera.viewport), clip.w};
}

// The number and order of meshes do not depend on seconds; only poses and particles do. The
// partial draw test relies on this when it matches meshes by index between two moments.
FrameDraw BuildBoardSample(const ModelLibrary& models, glm::ivec2 viewport, float seconds) {
    FrameDraw frame;
    // Looking down at about 55°, the board framed between the top panel and the buttons.
    const glm::vec3 target(0.0f, 0.0f, -1.6f);
    frame.camera = LookAt(viewport, target + glm::vec3(0.0f, 15.5f, -11.0f), target, {0.56f, 0.8f, 0.98f});
    frame.light.direction = glm::normalize(glm::vec3(-0.35f, -1.0f, 0.55f));
    frame.light.colour = {0.88f, 0.84f, 0.78f};

    MeshDraw ground;
    ground.model = models.Find("Ground_Grassland");
    ground.world = glm::translate(glm::mat4(1.0f), {0.0f, -0.45f, 0.0f});
    frame.meshes.push_back(ground);
    MeshDraw base;
    base.model = models.Find("BoardBase");
    frame.meshes.push_back(base);
    const std::array<Placed, 16> army = BoardArmy();
    constexpr int kDropTargetCell = 9;  // shown "dotted", as while a unit is dragged over it
    for (int cell = 0; cell < 16; ++cell) {
        // The camera looks along +Z, which puts +X on the left of the screen, so x is taken from
        // 1.5 − column. Cell 9 is column 1, row 2 and lies at x = 0.5 and z = 0.5 cell spacings.
        const int column = cell % 4, row = cell / 4;
        // Cell 1 is nearest the camera on the left, as the player reads the board.
        const glm::vec3 at((1.5f - static_cast<float>(column)) * art::kBoardCellSpacing, 0.06f, (static_cast<float>(row) - 1.5f) * art::kBoardCellSpacing);
        MeshDraw tile;
        tile.model = models.Find(cell == kDropTargetCell ? "BoardCellDotted" : "BoardCell");
        tile.world = glm::translate(glm::mat4(1.0f), at);
        tile.tint = cell == kDropTargetCell ? glm::vec4(0.6f, 1.0f, 0.6f, 1.0f) : glm::vec4(1.0f);
        frame.meshes.push_back(tile);
        const Placed& unit = army[static_cast<std::size_t>(cell)];
        MeshDraw draw;
        draw.model = models.Find(core::UnitName(unit.line, unit.level));
        draw.world = FacingCamera(at + glm::vec3(0.0f, 0.2f, 0.0f));
        // Each cell starts 0.17 of a cycle after the one before, so the idle motions do not run
        // together.
        draw.pose = {"MergeIdle", std::fmod(seconds * 0.6f + static_cast<float>(cell) * 0.17f, 1.0f)};
        draw.castsBlobShadow = true;
        frame.meshes.push_back(draw);
        if (unit.level >= 11) {  // sparkles around the strongest units
            for (int k = 0; k < 4; ++k) {
                // Four sparkles a quarter turn apart circle the unit at 0.8 from its middle;
                // adding the cell number gives neighbouring units different starting angles.
                const float a = seconds * 1.5f + static_cast<float>(k) * 1.57f + static_cast<float>(cell);
                frame.particles.push_back({at + glm::vec3(std::cos(a) * 0.8f, 1.2f + 0.4f * std::sin(a * 1.3f), std::sin(a) * 0.8f), 0.35f, {1.0f, 0.9f, 0.4f, 0.85f}});
            }
        }
    }
    // A merge just happened in the last cell: the arrival puff is still fading.
    MeshDraw puff;
    puff.model = models.Find("CloudVFX");
    // Column 3, row 3 works out to −1.5 and 1.5 spacings, so this position has to follow the cell
    // formula above if the layout changes.
    puff.world = glm::scale(glm::translate(glm::mat4(1.0f), {-1.5f * art::kBoardCellSpacing, 0.9f, 1.5f * art::kBoardCellSpacing}), glm::vec3(0.9f));
    puff.tint = {1.0f, 1.0f, 1.0f, 0.45f};
    puff.isTransparent = true;
    frame.meshes.push_back(puff);

    const float s = static_cast<float>(viewport.x) / kReferenceWidth;
    AddTopPanel(frame, s, glm::vec2(viewport));
    AddLobbyButtons(frame, s, glm::vec2(viewport));
    return frame;
}

FrameDraw BuildArenaSample(const ModelLibrary& models, glm::ivec2 viewport, float seconds) {
    FrameDraw frame;
    const art::LocationLook& location = art::Locations()[0];
    const glm::vec3 player(0.0f, 0.0f, -4.0f);
    // The eye is 24 above and 24 behind the player, but the aim is 6 ahead, which puts the
    // player's zone below the middle of the view.
    frame.camera = LookAt(viewport, player + glm::vec3(0.0f, 24.0f, -24.0f), player + glm::vec3(0.0f, 0.0f, 6.0f), location.skyColour);
    MeshDraw ground;
    ground.model = models.Find("Ground_Grassland");
    frame.meshes.push_back(ground);
    // Props scattered on a fixed spiral, so every run shows the same arena.
    for (int i = 0; i < 48; ++i) {
        // Each prop turns about 137.5° from the last while the radius grows by 1.1, from 9 to
        // 60.7, so the props spread out instead of lining up in spokes.
        const float a = static_cast<float>(i) * 2.39996f;
        const float r = 9.0f + 1.1f * static_cast<float>(i);
        MeshDraw prop;
        // The remainder cycles through the location's props, so that list must not be empty.
        prop.model = models.Find(location.props[static_cast<std::size_t>(i) % location.props.size()]);
        prop.world = glm::rotate(glm::translate(glm::mat4(1.0f), {std::cos(a) * r, 0.0f, std::sin(a) * r}), a, glm::vec3(0, 1, 0));
        prop.castsBlobShadow = true;
        frame.meshes.push_back(prop);
    }
    MeshDraw wall;
    wall.model = models.Find("CircleWall");
    wall.world = glm::scale(glm::mat4(1.0f), glm::vec3(24.0f, 6.0f, 24.0f));
    wall.tint = {0.55f, 0.8f, 1.0f, 0.8f};
    wall.isTransparent = true;
    frame.meshes.push_back(wall);

    const float s = static_cast<float>(viewport.x) / kReferenceWidth;
    std::array<Placed, kUnitsPerZone> army{};
    // Alternates the two lines with levels from 3 to 11: units 0, 1 and 2 get 3, 10 and 8.
    for (int i = 0; i < kUnitsPerZone; ++i) army[static_cast<std::size_t>(i)] = {i % 2 == 0 ? core::UnitLine::Dragon : core::UnitLine::Monster, 3 + (i * 7) % 9};
    AddZone(frame, models, player, 4.2f, kPlayerRing, army, 0.0f, seconds, 0);
    // The array is sized from kSampleArenaZones. If that count is raised without adding positions,
    // the extra entries are zero and those zones stand at the origin.
    const glm::vec3 bots[kSampleArenaZones - 1] = {{1.5f, 0, 7.5f}, {-11, 0, 9}, {12, 0, 12}, {-16, 0, -6}, {17, 0, -3}, {2, 0, 22}};
    std::vector<glm::vec3> centres = {player};
    for (int z = 0; z < kSampleArenaZones - 1; ++z) {
        std::array<Placed, kUnitsPerZone> bot{};
        for (int i = 0; i < kUnitsPerZone; ++i) {
            // The third bot's first three units are money chests, and these indices fall in the
            // core of the zone. Otherwise even bots are monsters and odd ones dragons.
            const core::UnitLine line = z == 2 && i < 3 ? core::UnitLine::MoneyChest : (z % 2 == 0 ? core::UnitLine::Monster : core::UnitLine::Dragon);
            // Levels wrap within 1 to 8: bot 2, unit 5 gives 1 + 9 % 8 = 2.
            bot[static_cast<std::size_t>(i)] = {line, 1 + (z * 2 + i) % 8};
        }
        // Passing z + 1 keeps 0 for the player and makes the first bot the zone that plays the
        // attack pose.
        AddZone(frame, models, bots[z], 3.8f, kEnemyRing, bot, 180.0f, seconds, z + 1);
        centres.push_back(bots[z]);
    }
    // Hit sparks between the player's zone and the bot it is fighting.
    for (int k = 0; k < 10; ++k) {
        const float a = static_cast<float>(k) * 0.7f + seconds * 3.0f;
        frame.particles.push_back({glm::vec3(1.0f + std::cos(a) * 1.5f, 1.0f + 0.5f * std::sin(a * 2.0f), 2.5f + std::sin(a)), 0.45f, {1.0f, 0.7f, 0.2f, 0.9f}});
    }
    for (std::size_t z = 0; z < centres.size(); ++z) {
        // The numbers vary by zone: the player shows 1200 and 140, the last bot 660 and 212.
        AddIndicator(frame, s, frame.camera, centres[z], 1200 - static_cast<int>(z) * 90, 140 + static_cast<int>(z) * 12, z == 0);
    }
    // The HUD: money, and the joystick with its knob pushed up and to the right.
    frame.ui.push_back(RectQuad({24 * s, static_cast<float>(viewport.y) - 100 * s}, {64 * s, 64 * s}, "coin"));
    frame.ui.push_back(Label("845", {96 * s, static_cast<float>(viewport.y) - 100 * s}, {200 * s, 64 * s}, 42 * s, TextAlign::Left));
    const glm::vec2 stick(static_cast<float>(viewport.x) * 0.5f, 230 * s);
    frame.ui.push_back(RectQuad(stick - glm::vec2(130 * s), glm::vec2(260 * s), "joystick_base"));
    // Subtracting half the knob's size centres it on a point 40 right of and 50 above the stick's
    // middle.
    frame.ui.push_back(RectQuad(stick + glm::vec2(40 * s, 50 * s) - glm::vec2(60 * s), glm::vec2(120 * s), "joystick_knob"));
    return frame;
}

}  // namespace ember::render
