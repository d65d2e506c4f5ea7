/*
 * Paints the interface's pictures in code and lists them by name for the sprite atlas. The flat
 * painters fill a bitmap from back to front, in pixels with y running down, so a later fill covers
 * an earlier one. Shapes are distance functions, which lets a painter join or grow them before
 * filling. GameSprites gathers the painters into one table without running them, and
 * PaintGameSprites or QueueGameSprites hands that table to the atlas, at once or as load steps.
 * Both bake the wheel's glyphs beforehand, because the painters share the glyph atlas.
 */
#include "content/art/sprite_catalog.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "content/art/models/unit_look.h"
#include "content/art/models/unit_models.h"
#include "content/unit_templates.h"
#include "platform/render/model_portrait.h"

namespace ember::art {

using namespace render;  // the art speaks the renderer's vocabulary

namespace {

using glm::vec2;
using glm::vec4;
using core::UnitLine;

constexpr float kPi = 3.14159265f;
const vec4 kInk{0.16f, 0.1f, 0.18f, 1.0f};  // the dark rim around shapes and text
const vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const vec4 kGoldLight{1.0f, 0.9f, 0.35f, 1.0f};
const vec4 kGoldDark{0.9f, 0.55f, 0.1f, 1.0f};

// The factors of this pair run opposite ways. Here f is the share of the colour that is kept, so
// 0.85 darkens slightly; in Lighter it is the share of white mixed in, so 0.85 would be nearly
// white. Both leave alpha alone.
vec4 Darker(vec4 c, float f) { return {glm::vec3(c) * f, c.a}; }
vec4 Lighter(vec4 c, float f) { return {glm::mix(glm::vec3(c), glm::vec3(1.0f), f), c.a}; }

Bitmap PaintWhite() {
    Bitmap c(8, 8);
    c.Fill(RoundRect({0, 0}, {8, 8}, 0), Solid(kWhite));
    return c;
}

Bitmap PaintCircle(bool isSoft) {
    Bitmap c(64, 64);
    // The gradient reaches alpha 0 at the circle's own radius, so the glow has no visible rim. Its
    // outer colour is still white, only transparent, which keeps the fade from turning grey.
    if (isSoft) c.Fill(Circle({32, 32}, 31), RadialGradient(kWhite, {1, 1, 1, 0}, {32, 32}, 31));
    else c.Fill(Circle({32, 32}, 31), Solid(kWhite));
    return c;
}

Bitmap PaintCoin() {
    Bitmap c(96, 96);
    const vec2 m(48, 48);
    c.Fill(Circle(m, 46), Solid(Darker(kGoldDark, 0.7f)));
    // Gradient ends are bitmap rows, not fractions of the shape: 6 and 90 are the top and bottom
    // of a circle of radius 42 around y = 48. Moving or resizing a shape means moving these too.
    c.Fill(Circle(m, 42), VerticalGradient(kGoldLight, kGoldDark, 6, 90));
    c.Fill(Outline(Circle(m, 32), 4), Solid(Darker(kGoldDark, 0.85f)));
    c.Fill(Circle(m, 29), VerticalGradient(Lighter(kGoldLight, 0.2f), kGoldDark, 18, 78));
    // A five-pointed star embossed in the middle.
    std::vector<vec2> star;
    // Ten corners, 36 degrees apart and clockwise from straight up, alternate between the tips
    // (even i, radius 20) and the notches (odd i, radius 8.5).
    for (int i = 0; i < 10; ++i) {
        const float a = kPi * static_cast<float>(i) / 5.0f;
        const float r = i % 2 == 0 ? 20.0f : 8.5f;
        star.push_back(m + vec2(std::sin(a), -std::cos(a)) * r);
    }
    for (int i = 0; i < 5; ++i) {  // a star is not convex: fill it as five triangles around the centre
        const vec2 outer = star[static_cast<std::size_t>(2 * i)];
        // Each piece is a convex kite: the centre, the notch before a tip, the tip and the notch
        // after it. For i = 0 these are corners 9, 0 and 1; the modulo wraps the first tip back to
        // the last notch.
        c.Fill(ConvexPolygon({m, star[static_cast<std::size_t>((2 * i + 9) % 10)], outer, star[static_cast<std::size_t>(2 * i + 1)]}), Solid(Lighter(kGoldLight, 0.5f)));
    }
    c.Fill(Capsule({28, 24}, {38, 18}, 3.5f), Solid({1, 1, 1, 0.7f}));
    return c;
}

Bitmap PaintChest(bool isOpen) {
    Bitmap c(128, 112);
    const vec4 wood{0.72f, 0.42f, 0.2f, 1.0f};
    const vec4 metal{1.0f, 0.78f, 0.2f, 1.0f};
    if (isOpen) {
        c.Fill(RoundRect({14, 6}, {114, 46}, 14), Solid(kInk));
        c.Fill(RoundRect({18, 10}, {110, 42}, 11), VerticalGradient(Lighter(wood, 0.2f), wood, 10, 42));
        c.Fill(Circle({64, 52}, 30), RadialGradient({1, 0.95f, 0.5f, 1}, {1, 0.8f, 0.2f, 0}, {64, 52}, 30));
        // Five coins at x = 40 to 88, centred on the chest, with every other one 3 px lower so the
        // heap looks uneven. They have to come before the body, whose rim starts at y = 54 and
        // hides their lower halves.
        for (int i = 0; i < 5; ++i) c.Fill(Circle({40.0f + 12.0f * static_cast<float>(i), 52.0f + 3.0f * static_cast<float>(i % 2)}, 8), VerticalGradient(kGoldLight, kGoldDark, 44, 62));
    } else {
        c.Fill(RoundRect({10, 14}, {118, 58}, 18), Solid(kInk));
        c.Fill(RoundRect({14, 18}, {114, 56}, 15), VerticalGradient(Lighter(wood, 0.25f), wood, 18, 56));
    }
    c.Fill(RoundRect({10, 54}, {118, 106}, 10), Solid(kInk));
    c.Fill(RoundRect({14, 58}, {114, 102}, 7), VerticalGradient(wood, Darker(wood, 0.75f), 58, 102));
    // On the closed chest the metal bands run over lid and body alike. On the open one they start
    // at 56, inside the body, or they would cross the coins and the raised lid.
    for (float x : {30.0f, 98.0f}) c.Fill(RoundRect({x - 6, isOpen ? 56.0f : 16.0f}, {x + 6, 104}, 2), Solid(metal));
    c.Fill(RoundRect({54, 50}, {74, 72}, 5), Solid(kInk));
    c.Fill(RoundRect({57, 53}, {71, 69}, 3), Solid(metal));
    return c;
}

// Draws the wheel from WheelSectors, so the picture and the multipliers come from the same table.
// Each sector is a filled fan with a spoke and a label, and the start angle is carried from one
// sector to the next.
Bitmap PaintWheel(GlyphAtlas& glyphs) {
    constexpr int kSize = 512;
    Bitmap c(kSize, kSize);
    const vec2 m(kSize * 0.5f);
    const float radius = kSize * 0.5f - 6.0f;
    c.Fill(Circle(m, radius + 4.0f), Solid(kInk));
    c.Fill(Circle(m, radius), Solid(kGoldDark));
    const float inner = radius - 14.0f;
    const vec4 colours[] = {{0.98f, 0.36f, 0.36f, 1}, {0.3f, 0.72f, 0.98f, 1}, {0.55f, 0.85f, 0.3f, 1}, {0.7f, 0.45f, 0.95f, 1}, {1.0f, 0.7f, 0.2f, 1}};
    // Angles count counter-clockwise from straight up, as the pointer's rotation does.
    auto direction = [](float degrees) {
        const float a = degrees * kPi / 180.0f;
        // With y running down, 0 degrees gives (0, -1), straight up, and 90 degrees gives (-1, 0),
        // to the left. Dropping the minus on the sine would mirror the wheel.
        return vec2(-std::sin(a), -std::cos(a));
    };
    // The first sector begins where the last one ends, a full turn earlier: 334.9 - 360 = -25.1.
    // It therefore spans the top, from -25.1 to 10 degrees, and needs no special case for the
    // wrap.
    float start = WheelSectors().back().endDegrees - 360.0f;
    for (std::size_t i = 0; i < WheelSectors().size(); ++i) {
        const WheelSector& sector = WheelSectors()[i];
        const float end = sector.endDegrees;
        // One arc step for about every 6 degrees, and at least two. The first sector, 35.1 degrees
        // wide, gets 5 steps and so 6 points on the arc after the centre.
        const int steps = std::max(2, static_cast<int>((end - start) / 6.0f));
        std::vector<vec2> fan = {m};
        // The chords between arc points sag inward by about half a pixel, so the points lie 1.5 px
        // further out; otherwise slivers of the gold disc would show inside the rim. The fan is
        // convex only while a sector is narrower than 180 degrees.
        for (int k = 0; k <= steps; ++k) fan.push_back(m + direction(start + (end - start) * static_cast<float>(k) / static_cast<float>(steps)) * (inner + 1.5f));
        // The palette repeats after five sectors, which works for the ten in the table. With
        // eleven, the last would get index 10 % 5 = 0, the colour of the first sector next to it.
        const vec4 colour = sector.multiplier == 5 ? vec4(1.0f, 0.82f, 0.2f, 1.0f) : colours[i % 5];
        c.Fill(ConvexPolygon(fan), RadialGradient(Lighter(colour, 0.35f), colour, m, inner));
        c.Fill(Capsule(m, m + direction(start) * inner, 2.0f), Solid(kWhite));
        // Halfway through the sector's angle and 68% of the way out, about 160 px from the centre,
        // where the wedge is wide enough for the text.
        const vec2 label = m + direction((start + end) * 0.5f) * inner * 0.68f;
        // BakeWheelGlyphs has to cover each character this format can produce, so extend its list
        // when the label changes.
        c.DrawText(glyphs, fmt::format("x{}", sector.multiplier), label, sector.multiplier == 5 ? 58.0f : 48.0f, kWhite, true, 4.0f, kInk);
        start = end;
    }
    // The hub goes on last, over the point where the fans and spokes meet.
    c.Fill(Circle(m, 34), Solid(kInk));
    c.Fill(Circle(m, 30), VerticalGradient(kGoldLight, kGoldDark, m.y - 30, m.y + 30));
    return c;
}

Bitmap PaintWheelPointer() {
    Bitmap c(64, 96);
    c.Fill(ConvexPolygon({{32, 4}, {58, 52}, {32, 92}, {6, 52}}), Solid(kInk));
    c.Fill(ConvexPolygon({{32, 12}, {51, 52}, {32, 84}, {13, 52}}), VerticalGradient({1, 0.35f, 0.3f, 1}, {0.75f, 0.1f, 0.15f, 1}, 12, 84));
    c.Fill(Circle({32, 52}, 8), Solid(kWhite));
    return c;
}

Bitmap PaintButton(vec4 colour) {
    Bitmap c(256, 104);
    // This slab reaches down to y = 102 while the rim over it stops at 92, so a 10 px strip stays
    // visible and gives the button its thickness.
    c.Fill(RoundRect({2, 6}, {254, 102}, 30), Solid(Darker(colour, 0.5f)));  // the raised edge below
    c.Fill(RoundRect({2, 2}, {254, 92}, 30), Solid(kInk));
    c.Fill(RoundRect({6, 6}, {250, 88}, 26), VerticalGradient(Lighter(colour, 0.3f), Darker(colour, 0.85f), 6, 88));
    c.Fill(RoundRect({20, 12}, {236, 38}, 12), Solid({1, 1, 1, 0.28f}));  // gloss
    return c;
}

Bitmap PaintRoundButton() {
    Bitmap c(104, 104);
    const vec4 colour{0.3f, 0.65f, 0.98f, 1};
    // The same raised edge as on PaintButton: the dark disc sits 5 px lower than the rim and shows
    // as a crescent beneath it.
    c.Fill(Circle({52, 55}, 48), Solid(Darker(colour, 0.5f)));
    c.Fill(Circle({52, 50}, 48), Solid(kInk));
    c.Fill(Circle({52, 50}, 44), VerticalGradient(Lighter(colour, 0.3f), Darker(colour, 0.85f), 6, 94));
    c.Fill(Capsule({36, 26}, {68, 26}, 8), Solid({1, 1, 1, 0.3f}));
    return c;
}

Bitmap PaintSwitch(bool isOn) {
    Bitmap c(128, 64);
    const vec4 track = isOn ? vec4(0.35f, 0.82f, 0.3f, 1) : vec4(0.6f, 0.6f, 0.66f, 1);
    c.Fill(RoundRect({2, 2}, {126, 62}, 30), Solid(kInk));
    c.Fill(RoundRect({6, 6}, {122, 58}, 26), VerticalGradient(Darker(track, 0.8f), Lighter(track, 0.15f), 6, 58));
    // The two positions mirror each other around the middle of the 128 px track: 34 + 94 = 128.
    // Keep that sum if the knob moves, or one end will have a wider gap.
    const vec2 knob = isOn ? vec2(94, 32) : vec2(34, 32);
    c.Fill(Circle(knob, 24), Solid(kInk));
    c.Fill(Circle(knob, 21), VerticalGradient(kWhite, {0.85f, 0.85f, 0.9f, 1}, 11, 53));
    return c;
}

// The animated switch in two parts: the track stays, the knob slides and changes colour.
Bitmap PaintSwitchTrack() {
    Bitmap c(128, 64);
    c.Fill(RoundRect({2, 2}, {126, 62}, 30), Solid(kInk));
    c.Fill(RoundRect({6, 6}, {122, 58}, 26), VerticalGradient({0.16f, 0.14f, 0.24f, 1}, {0.3f, 0.28f, 0.4f, 1}, 6, 58));
    return c;
}

Bitmap PaintSwitchKnob(bool isOn) {
    Bitmap c(64, 64);
    const vec4 colour = isOn ? vec4(0.35f, 0.85f, 0.32f, 1) : vec4(0.72f, 0.72f, 0.78f, 1);
    c.Fill(Circle({32, 32}, 30), Solid(kInk));
    c.Fill(Circle({32, 32}, 26), VerticalGradient(Lighter(colour, 0.35f), Darker(colour, 0.85f), 6, 58));
    c.Fill(Circle({32, 24}, 9), Solid({1, 1, 1, 0.35f}));  // gloss
    return c;
}

Bitmap PaintJoystick(bool isKnob) {
    const int size = isKnob ? 128 : 256;
    Bitmap c(size, size);
    const vec2 m(static_cast<float>(size) * 0.5f);
    // The 3 px margin keeps the disc off the bitmap's border: the base gets a radius of 125 and
    // the knob 61.
    const float r = static_cast<float>(size) * 0.5f - 3.0f;
    if (isKnob) {
        c.Fill(Circle(m, r), Solid({0.1f, 0.1f, 0.15f, 0.5f}));
        c.Fill(Circle(m, r - 4), VerticalGradient(kWhite, {0.8f, 0.82f, 0.9f, 1}, 4, static_cast<float>(size) - 4));
        c.Fill(Circle(m, r * 0.5f), Solid({0.7f, 0.74f, 0.85f, 1}));
    } else {
        c.Fill(Circle(m, r), Solid({0.1f, 0.1f, 0.2f, 0.35f}));
        c.Fill(Outline(Circle(m, r - 6), 6), Solid({1, 1, 1, 0.6f}));
        for (int i = 0; i < 4; ++i) {  // direction chevrons
            const float a = kPi * 0.5f * static_cast<float>(i);
            // d points right, down, left and up in turn, and side is d turned by a quarter, so one
            // triangle serves all four directions. With r = 125 the tip lies 107 px from the
            // centre and the base 87 px, 28 px wide.
            const vec2 d(std::cos(a), std::sin(a)), side(-d.y, d.x);
            const vec2 tip = m + d * (r - 18), base = m + d * (r - 38);
            c.Fill(ConvexPolygon({tip, base + side * 14.0f, base - side * 14.0f}), Solid({1, 1, 1, 0.55f}));
        }
    }
    return c;
}

Bitmap PaintHandPointer() {
    Bitmap c(128, 128);
    for (int pass = 0; pass < 2; ++pass) {  // a dark rim first, then the white hand over it
        const float grow = pass == 0 ? 5.0f : 0.0f;
        const vec4 paint = pass == 0 ? kInk : kWhite;
        // A shape returns its distance to p, negative inside, so subtracting grow pushes its
        // outline out by that many pixels. All three rims are painted in the first pass; painting
        // rim and fill part by part would draw dark lines where finger, thumb and palm meet.
        c.Fill([&](vec2 p) { return Capsule({58, 16}, {58, 70}, 12)(p) - grow; }, Solid(paint));  // index finger
        c.Fill([&](vec2 p) { return RoundRect({40, 60}, {100, 118}, 20)(p) - grow; }, Solid(paint));  // palm
        c.Fill([&](vec2 p) { return Capsule({40, 84}, {24, 66}, 10)(p) - grow; }, Solid(paint));  // thumb
    }
    for (float x : {72.0f, 86.0f}) c.Fill(Capsule({x, 64}, {x, 74}, 1.5f), Solid({0.6f, 0.6f, 0.7f, 1}));
    // A sleeve's cuff at the wrist, so the shape reads as a hand at a glance.
    c.Fill(RoundRect({36, 104}, {104, 127}, 7), Solid(kInk));
    c.Fill(RoundRect({40, 108}, {100, 123}, 5), VerticalGradient({0.4f, 0.7f, 1.0f, 1}, {0.2f, 0.45f, 0.9f, 1}, 108, 123));
    return c;
}

Bitmap PaintIndicatorArrow() {
    Bitmap c(64, 64);  // points up; the UI rotates it toward the target
    c.Fill(ConvexPolygon({{32, 2}, {62, 56}, {2, 56}}), Solid(kInk));
    c.Fill(ConvexPolygon({{32, 10}, {54, 51}, {10, 51}}), VerticalGradient({1, 0.45f, 0.4f, 1}, {0.85f, 0.15f, 0.15f, 1}, 10, 51));
    return c;
}

Bitmap PaintBar(bool isFill) {
    Bitmap c(256, 36);
    if (isFill) {
        // The fill covers the bitmap from edge to edge and has no rim of its own; the background's
        // trough is inset by 4 px of rim instead.
        c.Fill(RoundRect({0, 0}, {256, 36}, 16), VerticalGradient({0.6f, 0.95f, 0.35f, 1}, {0.25f, 0.7f, 0.15f, 1}, 0, 36));
        c.Fill(RoundRect({10, 5}, {246, 14}, 4), Solid({1, 1, 1, 0.35f}));
    } else {
        c.Fill(RoundRect({0, 0}, {256, 36}, 18), Solid(kInk));
        c.Fill(RoundRect({4, 4}, {252, 32}, 14), Solid({0.25f, 0.2f, 0.3f, 1}));
    }
    return c;
}

// The kind indexes the colour table directly, so it must be 0, 1 or 2. Kind 0 also gets a tick and
// kind 1 a dot, while kind 2 stays plain.
Bitmap PaintSlot(int kind) {  // 0 completed, 1 current, 2 next
    Bitmap c(64, 64);
    const vec4 fills[] = {{0.4f, 0.85f, 0.3f, 1}, {1.0f, 0.8f, 0.2f, 1}, {0.55f, 0.55f, 0.62f, 1}};
    c.Fill(Circle({32, 32}, 30), Solid(kInk));
    c.Fill(Circle({32, 32}, 26), VerticalGradient(Lighter(fills[kind], 0.3f), fills[kind], 6, 58));
    // The commas join three fills into one statement, so the whole tick depends on this if. Ending
    // one with a semicolon would paint the rest of the tick on the other kinds as well.
    if (kind == 0) c.Fill(ConvexPolygon({{18, 32}, {28, 42}, {26, 46}, {16, 36}}), Solid(kWhite)),
                   c.Fill(Capsule({24, 43}, {46, 21}, 3.5f), Solid(kWhite)), c.Fill(Capsule({18, 33}, {25, 42}, 3.5f), Solid(kWhite));
    if (kind == 1) c.Fill(Circle({32, 32}, 10), Solid(kWhite));
    return c;
}

Bitmap PaintPanel(bool isDark) {
    Bitmap c(128, 128);
    // The dark panel is this one translucent layer, and what lies behind shows through. The light
    // one uses the fill as an opaque rim and adds its purple face on top.
    c.Fill(RoundRect({0, 0}, {128, 128}, 26), Solid(isDark ? vec4(0.08f, 0.06f, 0.14f, 0.8f) : kInk));
    if (!isDark) c.Fill(RoundRect({4, 4}, {124, 124}, 22), VerticalGradient({0.45f, 0.36f, 0.7f, 1}, {0.3f, 0.22f, 0.52f, 1}, 4, 124));
    return c;
}

// The top bar: wide enough that stretching it across the screen keeps its corners round.
Bitmap PaintWidePanel() {
    Bitmap c(512, 104);
    c.Fill(RoundRect({0, 0}, {512, 104}, 30), Solid(kInk));
    c.Fill(RoundRect({4, 4}, {508, 100}, 26), VerticalGradient({0.5f, 0.4f, 0.78f, 1}, {0.3f, 0.22f, 0.55f, 1}, 4, 100));
    c.Fill(RoundRect({16, 8}, {496, 30}, 11), Solid({1, 1, 1, 0.14f}));
    return c;
}

Bitmap PaintHeart() {
    Bitmap c(64, 64);
    for (int pass = 0; pass < 2; ++pass) {
        const float grow = pass == 0 ? 3.0f : 0.0f;
        const vec4 paint = pass == 0 ? kInk : vec4(1.0f, 0.3f, 0.35f, 1.0f);
        c.Fill([&](vec2 p) {
            const float lobes = std::min(Circle({21, 24}, 13)(p), Circle({43, 24}, 13)(p));
            // The smaller of several distances is the distance to their union, so two lobes and a
            // triangle become one heart. Growing that union gives one unbroken rim, and a single
            // fill colours it without seams.
            return std::min(lobes, ConvexPolygon({{9, 29}, {55, 29}, {32, 55}})(p)) - grow;
        }, Solid(paint));
    }
    c.Fill(Circle({18, 20}, 4), Solid({1, 1, 1, 0.6f}));
    return c;
}

Bitmap PaintSword() {
    Bitmap c(64, 64);
    // As in PaintHandPointer, the rims of blade, guard and grip all go down before the first
    // colour, so no rim cuts across a neighbouring part.
    for (int pass = 0; pass < 2; ++pass) {
        const float grow = pass == 0 ? 3.0f : 0.0f;
        c.Fill([&](vec2 p) { return Capsule({46, 10}, {22, 40}, 5)(p) - grow; }, Solid(pass == 0 ? kInk : vec4(0.85f, 0.9f, 0.98f, 1)));
        c.Fill([&](vec2 p) { return Capsule({14, 34}, {30, 50}, 4)(p) - grow; }, Solid(pass == 0 ? kInk : kGoldDark));
        c.Fill([&](vec2 p) { return Capsule({20, 46}, {11, 55}, 4)(p) - grow; }, Solid(pass == 0 ? kInk : vec4(0.55f, 0.3f, 0.15f, 1)));
    }
    return c;
}

Bitmap PaintGear() {
    Bitmap c(64, 64);
    const vec2 m(32, 32);
    auto gear = [m](vec2 p) {
        const vec2 d = p - m;
        const float a = std::atan2(d.y, d.x);
        const float teeth = 0.5f + 0.5f * std::cos(a * 8.0f);
        // The radius swings between 20 and 26 px eight times per turn. At angle 0 the cosine is 1,
        // teeth is 1 and the clamp gives 26; at 22.5 degrees teeth is 0, which gives 20. Scaling
        // by 2 before clamping flattens the tips and the gaps, where a bare cosine would make a
        // flower.
        return glm::length(d) - (20.0f + 6.0f * std::clamp(teeth * 2.0f - 0.5f, 0.0f, 1.0f));
    };
    // The rim adds 3 px along the radius, so the tips reach 29 px from the centre and still fit
    // the 32 px half of the bitmap.
    c.Fill([&](vec2 p) { return gear(p) - 3.0f; }, Solid(kInk));
    c.Fill(gear, Solid({0.85f, 0.86f, 0.92f, 1}));
    c.Fill(Circle(m, 9), Solid(kInk));
    return c;
}

Bitmap PaintCards() {
    Bitmap c(64, 64);
    c.Fill(RoundRect({8, 10}, {40, 54}, 6), Solid(kInk));
    c.Fill(RoundRect({11, 13}, {37, 51}, 4), Solid({0.4f, 0.7f, 1.0f, 1}));
    c.Fill(RoundRect({24, 6}, {56, 50}, 6), Solid(kInk));
    c.Fill(RoundRect({27, 9}, {53, 47}, 4), Solid({1.0f, 0.75f, 0.3f, 1}));
    return c;
}

Bitmap PaintAdIcon() {
    Bitmap c(64, 64);
    c.Fill(RoundRect({4, 10}, {60, 54}, 10), Solid(kInk));
    c.Fill(RoundRect({8, 14}, {56, 50}, 7), Solid({0.95f, 0.3f, 0.5f, 1}));
    c.Fill(ConvexPolygon({{26, 22}, {42, 32}, {26, 42}}), Solid(kWhite));
    return c;
}

Bitmap PaintLock() {
    Bitmap c(64, 64);
    c.Fill(Outline(Circle({32, 26}, 13), 7), Solid(kInk));
    c.Fill(Outline(Circle({32, 26}, 13), 3.5f), Solid({0.75f, 0.75f, 0.8f, 1}));
    // The body is painted after the full ring and covers its lower part, which leaves only the
    // shackle's arch in view.
    c.Fill(RoundRect({12, 28}, {52, 60}, 6), Solid(kInk));
    c.Fill(RoundRect({15, 31}, {49, 57}, 4), VerticalGradient(kGoldLight, kGoldDark, 31, 57));
    c.Fill(Circle({32, 42}, 4), Solid(kInk));
    return c;
}

Bitmap PaintStar() {
    Bitmap c(64, 64);
    const vec2 m(32, 34);
    std::vector<vec2> star;
    for (int i = 0; i < 10; ++i) {
        const float a = kPi * static_cast<float>(i) / 5.0f;
        star.push_back(m + vec2(std::sin(a), -std::cos(a)) * (i % 2 == 0 ? 30.0f : 13.0f));
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 5; ++i) {
            const std::vector<vec2> tri = {m, star[static_cast<std::size_t>((2 * i + 9) % 10)], star[static_cast<std::size_t>(2 * i)], star[static_cast<std::size_t>(2 * i + 1)]};
            // The capture builds the polygon once and keeps it, instead of rebuilding it for each
            // sampled point. All five grown kites are laid down before the gold ones, or a later
            // rim would darken a finished neighbour.
            if (pass == 0) c.Fill([d = ConvexPolygon(tri)](vec2 p) { return d(p) - 2.5f; }, Solid(kInk));
            else c.Fill(ConvexPolygon(tri), VerticalGradient(kGoldLight, kGoldDark, 4, 60));
        }
    }
    return c;
}

Bitmap PaintCardFrame(vec4 colour) {
    Bitmap c(160, 200);
    c.Fill(RoundRect({2, 2}, {158, 198}, 18), Solid(kInk));
    c.Fill(RoundRect({6, 6}, {154, 194}, 15), VerticalGradient(Lighter(colour, 0.35f), Darker(colour, 0.8f), 6, 194));
    // The picture window and the name strip below are translucent white and black, so they take
    // their tint from whichever frame colour is passed in.
    c.Fill(RoundRect({14, 14}, {146, 146}, 10), Solid({1, 1, 1, 0.25f}));
    c.Fill(RoundRect({14, 154}, {146, 186}, 10), Solid({0, 0, 0, 0.25f}));
    return c;
}

// The unit's own model, turned a little and seen from a little above, as the collection shows it.
Bitmap PaintUnitPortrait(const UnitLook& look, const std::string& name, int size) {
    PortraitDesc portrait;
    portrait.size = {size, size};
    // A 192 px picture gets a rim of 2 px, a 96 px one a rim of 1 px.
    portrait.outlinePx = static_cast<float>(size) / 96.0f;  // the same rim at every size the picture is drawn
    return PaintPortrait(BuildUnitModel(look, name), portrait);
}

// Soft beams from the centre, for the glow behind a newly found card.
Bitmap PaintLightRays() {
    constexpr int kSize = 256;
    constexpr int kBeams = 12;
    Bitmap c(kSize, kSize);
    const vec2 m(kSize * 0.5f);
    for (int i = 0; i < kBeams; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / kBeams;
        // Beams are 30 degrees apart. Half of that spacing times 0.45 is 6.75 degrees to either
        // side, so a beam is 13.5 degrees wide with a gap of 16.5 before the next. A factor of 1
        // would close the gaps.
        const float half = kPi / kBeams * 0.45f;
        const vec2 left(std::sin(a - half), -std::cos(a - half)), right(std::sin(a + half), -std::cos(a + half));
        // The gradient fades to nothing at 126 px, the same length as the beams, which hides their
        // straight outer ends.
        c.Fill(ConvexPolygon({m, m + left * 126.0f, m + right * 126.0f}), RadialGradient({1, 1, 1, 0.9f}, {1, 1, 1, 0}, m, 126));
    }
    return c;
}

}  // namespace

// The ends must rise and stay within one turn, because PaintWheel takes each sector's start from
// the end before it. The static table is built on the first call, which C++ guards against several
// threads, so painters can share the returned reference.
const std::vector<WheelSector>& WheelSectors() {
    // Sector ends in degrees, counter-clockwise from the top, as the reward table lays them out.
    static const std::vector<WheelSector> kSectors = {{10.0f, 3}, {46.5f, 2}, {82.4f, 5}, {118.0f, 2}, {154.0f, 3},
                                                      {190.2f, 2}, {225.8f, 2}, {262.1f, 3}, {297.7f, 2}, {334.9f, 3}};
    return kSectors;
}

// Nothing is painted here; the result is a list of names and callables. The wheel's painter holds
// glyphs by reference, so the glyph atlas must outlive the list. Passing null for units is allowed
// and yields the fixed sprites alone.
std::vector<SpritePainter> GameSprites(GlyphAtlas& glyphs, const content::UnitTemplates* units) {
    std::vector<SpritePainter> sprites = {
        {"white", PaintWhite}, {"circle", [] { return PaintCircle(false); }}, {"glow", [] { return PaintCircle(true); }},
        {"coin", PaintCoin}, {"chest_closed", [] { return PaintChest(false); }}, {"chest_open", [] { return PaintChest(true); }},
        {"wheel", [&glyphs] { return PaintWheel(glyphs); }}, {"wheel_pointer", PaintWheelPointer},
        {"card_frame_dragon", [] { return PaintCardFrame({1.0f, 0.6f, 0.2f, 1}); }},
        {"card_frame_monster", [] { return PaintCardFrame({0.6f, 0.4f, 0.95f, 1}); }},
        {"card_frame_locked", [] { return PaintCardFrame({0.5f, 0.5f, 0.56f, 1}); }},
        {"button_green", [] { return PaintButton({0.35f, 0.8f, 0.25f, 1}); }},
        {"button_blue", [] { return PaintButton({0.25f, 0.6f, 0.98f, 1}); }},
        {"button_orange", [] { return PaintButton({1.0f, 0.6f, 0.15f, 1}); }},
        {"button_red", [] { return PaintButton({0.95f, 0.3f, 0.3f, 1}); }},
        {"button_grey", [] { return PaintButton({0.6f, 0.6f, 0.66f, 1}); }},
        {"button_round", PaintRoundButton}, {"switch_on", [] { return PaintSwitch(true); }}, {"switch_off", [] { return PaintSwitch(false); }},
        {"switch_track", PaintSwitchTrack}, {"switch_knob_on", [] { return PaintSwitchKnob(true); }},
        {"switch_knob_off", [] { return PaintSwitchKnob(false); }},
        {"joystick_base", [] { return PaintJoystick(false); }}, {"joystick_knob", [] { return PaintJoystick(true); }},
        {"hand_pointer", PaintHandPointer}, {"indicator_arrow", PaintIndicatorArrow},
        {"progress_bar_bg", [] { return PaintBar(false); }}, {"progress_bar_fill", [] { return PaintBar(true); }},
        {"progress_slot_completed", [] { return PaintSlot(0); }}, {"progress_slot_current", [] { return PaintSlot(1); }},
        {"progress_slot_next", [] { return PaintSlot(2); }}, {"panel", [] { return PaintPanel(false); }},
        {"panel_wide", PaintWidePanel}, {"panel_dark", [] { return PaintPanel(true); }}, {"icon_health", PaintHeart},
        {"icon_damage", PaintSword}, {"icon_settings", PaintGear}, {"icon_collection", PaintCards}, {"icon_ad", PaintAdIcon},
        {"icon_lock", PaintLock}, {"star", PaintStar}, {"light_rays", PaintLightRays},
    };
    if (units == nullptr) return sprites;
    for (const content::UnitTemplate& unit : units->All()) {
        const UnitLook look = TemplateLook(unit);
        if (look.line == UnitLine::MoneyChest) continue;  // the collection shows fighters only
        const std::string name = unit.entityName;
        // The look and name are captured by value: both are loop locals, gone long before the
        // painter runs. The painter thus needs nothing from the templates later on.
        sprites.push_back({std::string(kUnitPicturePrefix) + name, [look, name] { return PaintUnitPortrait(look, name, kUnitPictureSize); },
                           kUnitPictureSheet});
    }
    return sprites;
}

namespace {
// The painters may run on several threads and only read the glyph atlas: bake what they write first.
void BakeWheelGlyphs(GlyphAtlas& glyphs) {
    // An x and the ten digits make up any label PaintWheel writes for a multiplier that is not
    // negative.
    for (char32_t c : std::u32string_view(U"0123456789x")) glyphs.Glyph(true, c);
}
}  // namespace

void PaintGameSprites(SpriteAtlas& atlas, GlyphAtlas& glyphs, const content::UnitTemplates* units) {
    BakeWheelGlyphs(glyphs);
    atlas.AddPainted(GameSprites(glyphs, units));
}

void QueueGameSprites(SpriteAtlas& atlas, GlyphAtlas& glyphs, const content::UnitTemplates* units, render::LoadSteps& steps) {
    // The glyphs are baked right away rather than as a step, so they are ready whichever step
    // paints the wheel. The templates, too, are read during this call, and only the painting is
    // put off.
    BakeWheelGlyphs(glyphs);
    atlas.AddPaintedInSteps(GameSprites(glyphs, units), steps);
}

}  // namespace ember::art
