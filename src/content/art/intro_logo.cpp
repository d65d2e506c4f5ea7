#include "content/art/intro_logo.h"

#include <algorithm>
#include <cmath>

#include "platform/render/bitmap.h"
#include "platform/render/particle_looks.h"

namespace ember::art {

using namespace render;  // the art speaks the renderer's vocabulary

namespace {

using glm::vec2;
using glm::vec4;

constexpr float kPi = 3.14159265f;
constexpr float kTau = 2.0f * kPi;
constexpr vec2 kLayoutSize{720.0f, 1280.0f};  // px; the logo is laid out for the portrait reference
constexpr float kDefaultFramesPerSecond = 30.0f;

// The painted sprites, in their own pixels (y down). Shapes are drawn kGlowRoom in from every
// edge, so their glow fades out inside the sprite instead of ending at its border.
constexpr int kGlowRoom = 14;  // px: the wide glow reaches 10 px out, and its edge is smoothed
constexpr vec2 kRoom{kGlowRoom, kGlowRoom};
constexpr glm::ivec2 kDragonSize = glm::ivec2(320, 400) + 2 * kGlowRoom;
constexpr glm::ivec2 kWingSize = glm::ivec2(360, 300) + 2 * kGlowRoom;
constexpr vec2 kWingShoulder = vec2(18.0f, 150.0f) + kRoom;  // where the wing joins the body, in the wing sprite
constexpr vec2 kBodyShoulder{38.0f, 15.0f};   // the right shoulder from the body sprite's centre, y up
constexpr glm::ivec2 kBackdropSize{128, 228};
constexpr int kGlowSprite = 128;     // px; smooth enough stretched, as a glow has no edges
constexpr float kGlowSpan = 1000.0f;  // layout px across the glow

// Where things sit, in layout px from the clip's centre (y up), and when they happen (s).
constexpr float kDragonLift = 150.0f;
constexpr float kDragonScale = 0.85f;   // screen px per sprite px at the reference size
constexpr float kTitleDrop = -150.0f;
constexpr float kTitleSize = 96.0f;
constexpr float kSubtitleDrop = -225.0f;
constexpr float kSubtitleSize = 30.0f;
constexpr float kRiseSeconds = 1.3f;    // the dragon climbs into place
constexpr float kRiseDistance = 160.0f;
constexpr float kBurstStart = 1.0f;     // the spark ring, as the dragon arrives
constexpr float kBurstSeconds = 0.9f;
constexpr int kBurstSparks = 28;
constexpr float kTitleStart = 1.1f;
constexpr float kTitleFadeSeconds = 0.5f;
constexpr float kSubtitleStart = 1.8f;
constexpr float kWingBeatsPerSecond = 0.85f;

const vec4 kEmberHot{1.0f, 0.9f, 0.45f, 1.0f};
const vec4 kEmberCool{1.0f, 0.28f, 0.06f, 1.0f};
const vec4 kGlowOrange{1.0f, 0.42f, 0.12f, 1.0f};
const vec4 kGlowRed{0.8f, 0.15f, 0.1f, 1.0f};
const vec4 kTitleGold{1.0f, 0.8f, 0.32f, 1.0f};
const vec4 kTitleRim{0.32f, 0.05f, 0.02f, 1.0f};

float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }
float EaseOutCubic(float x) { return 1.0f - std::pow(1.0f - Clamp01(x), 3.0f); }
vec4 Faded(vec4 colour, float alpha) { return {glm::vec3(colour), colour.a * alpha}; }
vec2 Turned(vec2 p, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

UiQuad Sprite(const char* name, vec2 centre, vec2 size, vec4 colour) {
    UiQuad quad;
    quad.sprite = name;
    const vec2 h = size * 0.5f;
    quad.corners[0] = centre + vec2(-h.x, -h.y);
    quad.corners[1] = centre + vec2(h.x, -h.y);
    quad.corners[2] = centre + vec2(h.x, h.y);
    quad.corners[3] = centre + vec2(-h.x, h.y);
    quad.colour = colour;
    return quad;
}

// A wing turned about its shoulder; `side` −1 mirrors the right wing into the left one.
UiQuad Wing(vec2 shoulder, float scale, float radians, float side, vec4 colour) {
    const vec2 size(kWingSize);
    const vec2 pivot(kWingShoulder.x, size.y - kWingShoulder.y);  // y up, from the bottom-left
    const vec2 local[4] = {-pivot, {size.x - pivot.x, -pivot.y}, size - pivot, {-pivot.x, size.y - pivot.y}};
    UiQuad quad;
    quad.sprite = "intro_wing";
    for (int i = 0; i < 4; ++i) quad.corners[i] = shoulder + Turned(local[i] * vec2(side, 1.0f) * scale, radians * side);
    quad.colour = colour;
    return quad;
}

struct Layout {
    vec2 centre;
    float scale;  // screen px per layout px
    float t;      // s into the clip
    float alpha;
};

// One quad for the whole glow (an orange heart in a red haze, painted so): on a software
// rasteriser every screen-sized blended layer costs several milliseconds a frame.
void AddGlow(const Layout& l, vec2 dragonAt, float arrival, std::vector<UiItem>& out) {
    const float pulse = 1.0f + 0.05f * std::sin(kTau * 0.6f * l.t);
    out.push_back(Sprite("intro_glow", dragonAt, vec2(kGlowSpan * l.scale * pulse), Faded(vec4(1.0f), (0.6f + 0.4f * arrival) * l.alpha)));
}

void AddEmbers(const Layout& l, vec2 min, vec2 size, std::vector<UiItem>& out) {
    for (int k = 0; k < kIntroEmbers; ++k) {
        const auto i = static_cast<std::uint32_t>(k);
        const float period = 2.6f + 1.4f * HashToUnit(4, i);  // s from the bottom to where it burns out
        const float phase = l.t / period + HashToUnit(1, i);
        const float f = phase - std::floor(phase);  // 0..1 through this ember's climb
        const float sway = std::sin(kTau * (f * 1.2f + HashToUnit(3, i))) * 22.0f * l.scale;
        const vec2 at(min.x + size.x * (0.04f + 0.92f * HashToUnit(2, i)) + sway, min.y + size.y * (0.05f + 0.8f * f));
        const float px = (8.0f + 14.0f * HashToUnit(5, i)) * l.scale * (1.0f - 0.55f * f);
        out.push_back(Sprite("glow", at, vec2(px * 2.0f), Faded(glm::mix(kEmberHot, kEmberCool, f), std::sin(kPi * f) * l.alpha)));
    }
}

void AddSparkRing(const Layout& l, vec2 at, std::vector<UiItem>& out) {
    const float x = (l.t - kBurstStart) / kBurstSeconds;
    if (x < 0.0f || x > 1.0f) return;
    const float e = EaseOutCubic(x);
    for (int k = 0; k < kBurstSparks; ++k) {
        const float angle = kTau * static_cast<float>(k) / kBurstSparks + 0.3f * HashToUnit(7, static_cast<std::uint32_t>(k));
        const vec2 spark = at + vec2(std::cos(angle), std::sin(angle)) * (60.0f + 260.0f * e) * l.scale;
        out.push_back(Sprite("glow", spark, vec2((28.0f - 16.0f * e) * l.scale), Faded(kEmberHot, (1.0f - e) * l.alpha)));
    }
}

void AddDragon(const Layout& l, vec2 at, float arrival, std::vector<UiItem>& out) {
    const float scale = kDragonScale * l.scale * (0.9f + 0.1f * arrival);
    const float beat = std::sin(kTau * kWingBeatsPerSecond * l.t);
    const float wingRadians = (10.0f + 16.0f * beat) * kPi / 180.0f;
    const vec4 colour = Faded(vec4(1.0f), Clamp01(l.t / 0.6f) * l.alpha);
    for (float side : {1.0f, -1.0f}) {
        out.push_back(Wing(at + kBodyShoulder * vec2(side, 1.0f) * scale, scale, wingRadians, side, colour));
    }
    out.push_back(Sprite("intro_dragon", at, vec2(kDragonSize) * scale, colour));
}

UiText TitleText(const char* text, vec2 min, vec2 size, float y, float px, float alpha, float rim) {
    UiText title;
    title.text = text;
    title.position = {min.x, y - px};
    title.size = {size.x, px * 2.0f};
    title.fontSizePx = px;
    title.colour = Faded(kTitleGold, alpha);
    title.align = TextAlign::Centre;
    title.verticalAlign = TextVAlign::Middle;
    title.isBold = true;
    title.outlinePx = rim;
    title.outlineColour = Faded(kTitleRim, alpha);
    return title;
}

void AddTitle(const Layout& l, vec2 min, vec2 size, std::vector<UiItem>& out) {
    const float x = (l.t - kTitleStart) / kTitleFadeSeconds;
    if (x <= 0.0f) return;
    const float e = EaseOutCubic(x);
    const float px = kTitleSize * l.scale * (1.2f - 0.2f * e);  // settles from slightly large
    out.push_back(TitleText(kIntroTitle, min, size, l.centre.y + kTitleDrop * l.scale, px, e * l.alpha, 7.0f * l.scale));
    const float sub = Clamp01((l.t - kSubtitleStart) / kTitleFadeSeconds);
    if (sub <= 0.0f) return;
    UiText line = TitleText("MERGE  \xC2\xB7  BATTLE", min, size, l.centre.y + kSubtitleDrop * l.scale, kSubtitleSize * l.scale,
                            sub * 0.9f * l.alpha, 3.0f * l.scale);
    line.colour = Faded({1.0f, 0.9f, 0.75f, 1.0f}, sub * 0.9f * l.alpha);
    out.push_back(line);
}

// Every dragon shape is painted three times: a wide faint glow, a tight bright rim, then the body.
using Shapes = std::vector<Distance>;

Distance Grown(const Distance& shape, float px) {
    return [shape, px](vec2 p) { return shape(p) - px; };
}

// Shapes are written in unpadded sprite pixels; this moves one in by the glow's room.
Distance Roomy(Distance shape) {
    return [shape = std::move(shape)](vec2 p) { return shape(p - kRoom); };
}

Shapes Roomy(Shapes shapes) {
    for (Distance& shape : shapes) shape = Roomy(std::move(shape));
    return shapes;
}

void PaintSilhouette(Bitmap& c, const Shapes& shapes, const Paint& body) {
    for (const Distance& shape : shapes) c.Fill(Grown(shape, 10.0f), Solid(Faded(kGlowOrange, 0.3f)));
    for (const Distance& shape : shapes) c.Fill(Grown(shape, 4.5f), Solid(Faded(kGlowOrange, 0.85f)));
    for (const Distance& shape : shapes) c.Fill(shape, body);
}

Bitmap PaintDragon() {
    Bitmap c(kDragonSize.x, kDragonSize.y);
    const Shapes shapes = Roomy({
        Circle({160, 78}, 34),                                           // head
        ConvexPolygon({{134, 86}, {186, 86}, {174, 138}, {146, 138}}),   // snout
        ConvexPolygon({{138, 58}, {152, 50}, {104, 2}}),                 // horns
        ConvexPolygon({{182, 58}, {168, 50}, {216, 2}}),
        ConvexPolygon({{130, 90}, {112, 106}, {136, 104}}),              // cheek spikes
        ConvexPolygon({{190, 90}, {208, 106}, {184, 104}}),
        Capsule({160, 120}, {160, 180}, 24),                             // neck
        Capsule({120, 190}, {200, 190}, 26),                             // shoulders
        Capsule({160, 185}, {160, 268}, 50),                             // body
        Capsule({120, 200}, {104, 244}, 11),                             // arms
        Capsule({200, 200}, {216, 244}, 11),
        Capsule({128, 262}, {112, 322}, 19),                             // legs and feet
        Capsule({192, 262}, {208, 322}, 19),
        Capsule({96, 334}, {124, 334}, 12),
        Capsule({196, 334}, {224, 334}, 12),
        Capsule({168, 300}, {196, 342}, 16),                             // the tail, curling right
        Capsule({196, 342}, {236, 356}, 13),
        Capsule({236, 356}, {272, 338}, 10),
        Capsule({272, 338}, {288, 306}, 7),
        ConvexPolygon({{282, 314}, {306, 300}, {296, 274}, {274, 294}}),  // its spade
    });
    PaintSilhouette(c, shapes, VerticalGradient({0.17f, 0.05f, 0.08f, 1.0f}, {0.07f, 0.02f, 0.05f, 1.0f}, 0, static_cast<float>(kDragonSize.y)));
    const vec4 vein = Faded(kGlowOrange, 0.55f);
    for (float y : {206.0f, 230.0f, 254.0f}) {  // chevrons of hot scales down the belly
        c.Fill(Roomy(Capsule({142, y - 8}, {160, y}, 3)), Solid(vein));
        c.Fill(Roomy(Capsule({178, y - 8}, {160, y}, 3)), Solid(vein));
    }
    const vec4 eye{1.0f, 0.85f, 0.3f, 1.0f};
    c.Fill(Roomy(Capsule({141, 79}, {152, 86}, 4.5f)), Solid(eye));
    c.Fill(Roomy(Capsule({179, 79}, {168, 86}, 4.5f)), Solid(eye));
    c.Fill(Roomy(Circle({152, 130}, 3)), Solid(vein));
    c.Fill(Roomy(Circle({168, 130}, 3)), Solid(vein));
    return c;
}

Bitmap PaintWing() {
    Bitmap c(kWingSize.x, kWingSize.y);
    // Unpadded wing pixels, moved in by the glow's room as they are painted.
    const vec2 shoulder = kWingShoulder - kRoom, elbow{150, 62};
    const vec2 tips[] = {{350, 16}, {336, 118}, {296, 196}, {222, 246}, {128, 238}};
    Shapes membrane = {ConvexPolygon({shoulder, elbow, tips[4], {30, 196}}), Capsule(shoulder, elbow, 11), Capsule(elbow, tips[0], 7)};
    for (std::size_t i = 0; i + 1 < std::size(tips); ++i) {
        // Each panel sags towards the elbow between two fingers: the scalloped trailing edge.
        const vec2 notch = glm::mix((tips[i] + tips[i + 1]) * 0.5f, elbow, 0.18f);
        membrane.push_back(ConvexPolygon({elbow, tips[i], notch}));
        membrane.push_back(ConvexPolygon({elbow, notch, tips[i + 1]}));
    }
    PaintSilhouette(c, Roomy(std::move(membrane)), RadialGradient({0.2f, 0.06f, 0.09f, 1.0f}, {0.1f, 0.03f, 0.06f, 1.0f}, elbow + kRoom, 300));
    for (std::size_t i = 1; i < std::size(tips); ++i) c.Fill(Roomy(Capsule(elbow, tips[i], 3.2f)), Solid(Faded(kGlowOrange, 0.7f)));
    c.Fill(Roomy(Capsule(shoulder, elbow, 6)), Solid({0.05f, 0.02f, 0.03f, 1.0f}));
    return c;
}

Bitmap PaintGlow() {
    Bitmap c(kGlowSprite, kGlowSprite);
    const vec2 centre(kGlowSprite * 0.5f);
    const float r = kGlowSprite * 0.5f;
    // Straight colours, from the hot middle out to nothing: orange to red haze to clear.
    c.Fill(Circle(centre, r), [centre, r](vec2 p) {
        const float d = std::min(glm::length(p - centre) / r, 1.0f);
        const vec4 heart = Faded(kGlowOrange, 0.6f), haze = Faded(kGlowRed, 0.32f), clear = Faded(kGlowRed, 0.0f);
        return d < 0.55f ? glm::mix(heart, haze, d / 0.55f) : glm::mix(haze, clear, (d - 0.55f) / 0.45f);
    });
    return c;
}

Bitmap PaintBackdrop() {
    Bitmap c(kBackdropSize.x, kBackdropSize.y);
    const vec2 size(kBackdropSize);
    c.Fill(RoundRect({0, 0}, size, 0), RadialGradient(vec4(1.0f), {0.45f, 0.45f, 0.45f, 1.0f}, {size.x * 0.5f, size.y * 0.42f}, size.y * 0.62f));
    return c;
}

}  // namespace

void AddIntroLogo(const VideoFrame& frame, std::vector<UiItem>& out) {
    if (!(frame.alpha > 0.0f) || !(frame.size.x > 0.0f) || !(frame.size.y > 0.0f)) return;
    const float fps = frame.framesPerSecond > 0.0f ? frame.framesPerSecond : kDefaultFramesPerSecond;
    Layout l;
    l.scale = std::min(frame.size.x / kLayoutSize.x, frame.size.y / kLayoutSize.y);
    l.centre = frame.min + frame.size * 0.5f;
    l.t = static_cast<float>(std::max<std::int64_t>(frame.frame, 0)) / fps;
    l.alpha = std::min(frame.alpha, 1.0f);
    const float arrival = EaseOutCubic(l.t / kRiseSeconds);
    const float hover = std::sin(kTau * 0.45f * l.t) * 8.0f * arrival;
    const vec2 dragonAt = l.centre + vec2(0.0f, kDragonLift - (1.0f - arrival) * kRiseDistance + hover) * l.scale;
    AddGlow(l, dragonAt, arrival, out);
    AddEmbers(l, frame.min, frame.size, out);
    AddSparkRing(l, dragonAt, out);
    AddDragon(l, dragonAt, arrival, out);
    AddTitle(l, frame.min, frame.size, out);
}

std::vector<SpritePainter> IntroSprites() {
    return {{"intro_dragon", PaintDragon, kIntroSheet}, {"intro_wing", PaintWing, kIntroSheet}, {"intro_glow", PaintGlow, kIntroSheet},
            {"loading_backdrop", PaintBackdrop, kIntroSheet}};
}

}  // namespace ember::art
