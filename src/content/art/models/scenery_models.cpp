#include "content/art/models/scenery_models.h"

#include <cmath>
#include <cstdint>

#include "platform/render/model_assembler.h"

namespace ember::art {

using namespace render;  // the art speaks the renderer's vocabulary

namespace {

constexpr float kGroundCell = 4.0f;  // m, grid step of the faceted ground
// Share of the ground's radius that lies flat; past it the rim rises a little, hiding the edge.
constexpr float kGroundFlatShare = 0.92f;
// Four cell pitches plus 0.5 m, halved, which leaves a 0.25 m border outside the cells.
// BuildGround measures its flat middle from this value too, so a larger board widens the flat area
// with it.
constexpr float kBoardHalfSize = (kBoardCellSpacing * 4.0f + 0.5f) * 0.5f;  // m, the base's half edge
constexpr float kBoardBaseSink = 0.1f;      // m: the base's top at -0.03
// The base's outer rim tops out at -0.3 + 0.25 = -0.05, so the ground stays 0.01 m below it.
// Raising this past -0.05 would let the ground cover the rim.
constexpr float kGroundUnderBoard = -0.06f;  // m: the ground's flat middle, under the base's top
const glm::vec4 kTrunk{0.5f, 0.33f, 0.2f, 1.0f};

// A small fixed hash, so grounds and props look the same on every run and machine.
float Hash(int x, int y, int salt) {
    // The casts come before the multiplications because unsigned overflow wraps by definition,
    // while int overflow is undefined. Negative coordinates are fine for the same reason.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
                      static_cast<std::uint32_t>(salt) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The low 16 bits give a value from 0 to 1 with both ends included: 0xffff yields exactly 1.0.
    // Callers that compare against thresholds need a final case that takes 1.0.
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

struct GroundPalette {
    glm::vec4 base, light, dark, accent;
    float accentChance = 0.0f;  // share of facets in the accent colour (lava, flowers, ice)
};

// Each place its own ground: no two share a hue family, so a player knows at a glance where the
// battle is.
GroundPalette PaletteFor(std::string_view location) {
    if (location == "Desert") return {{0.93f, 0.78f, 0.5f, 1}, {0.98f, 0.86f, 0.6f, 1}, {0.85f, 0.66f, 0.4f, 1}, {0.8f, 0.55f, 0.35f, 1}, 0.03f};
    if (location == "Snow") return {{0.9f, 0.94f, 0.98f, 1}, {1.0f, 1.0f, 1.0f, 1}, {0.78f, 0.86f, 0.95f, 1}, {0.65f, 0.8f, 0.95f, 1}, 0.04f};
    if (location == "Volcano") return {{0.32f, 0.27f, 0.27f, 1}, {0.4f, 0.34f, 0.32f, 1}, {0.24f, 0.2f, 0.21f, 1}, {1.0f, 0.42f, 0.1f, 1}, 0.05f};
    if (location == "Orchard") return {{0.78f, 0.62f, 0.3f, 1}, {0.85f, 0.7f, 0.36f, 1}, {0.7f, 0.52f, 0.25f, 1}, {0.85f, 0.35f, 0.15f, 1}, 0.06f};
    if (location == "Canyon") return {{0.72f, 0.36f, 0.22f, 1}, {0.8f, 0.45f, 0.28f, 1}, {0.6f, 0.28f, 0.18f, 1}, {0.9f, 0.7f, 0.45f, 1}, 0.04f};
    if (location == "Glacier") return {{0.55f, 0.78f, 0.85f, 1}, {0.68f, 0.88f, 0.93f, 1}, {0.42f, 0.66f, 0.78f, 1}, {0.9f, 0.97f, 1.0f, 1}, 0.08f};
    if (location == "Cinderpeak") return {{0.7f, 0.68f, 0.66f, 1}, {0.78f, 0.76f, 0.74f, 1}, {0.6f, 0.58f, 0.57f, 1}, {0.95f, 0.4f, 0.1f, 1}, 0.04f};
    if (location == "Highlands") return {{0.46f, 0.36f, 0.44f, 1}, {0.54f, 0.42f, 0.5f, 1}, {0.38f, 0.3f, 0.36f, 1}, {0.72f, 0.5f, 0.75f, 1}, 0.08f};
    if (location == "Oasis") return {{0.95f, 0.88f, 0.7f, 1}, {1.0f, 0.93f, 0.78f, 1}, {0.88f, 0.8f, 0.62f, 1}, {0.3f, 0.75f, 0.7f, 1}, 0.06f};
    return {{0.45f, 0.74f, 0.33f, 1}, {0.5f, 0.78f, 0.36f, 1}, {0.41f, 0.69f, 0.31f, 1}, {0.98f, 0.92f, 0.45f, 1}, 0.02f};
}

void AddTree(MeshBuilder& shape) {
    shape.AddCylinder(0.22f, 0.16f, 1.4f, 7, kTrunk, Place({0, 0, 0}), true, false);
    const glm::vec4 leaves{0.3f, 0.7f, 0.28f, 1.0f};
    shape.AddIcosphere(1.1f, 1, leaves, Place({0.0f, 2.0f, 0.0f}));
    shape.AddIcosphere(0.8f, 1, Shade(leaves, 1.12f), Place({0.5f, 2.6f, 0.2f}));
    shape.AddIcosphere(0.7f, 1, Shade(leaves, 0.9f), Place({-0.55f, 2.4f, -0.3f}));
}

void AddPine(MeshBuilder& shape) {
    shape.AddCylinder(0.18f, 0.14f, 0.8f, 6, kTrunk, Place({0, 0, 0}), true, false);
    const glm::vec4 needles{0.18f, 0.45f, 0.35f, 1.0f};
    const glm::vec4 snow{0.95f, 0.97f, 1.0f, 1.0f};
    // Three tiers stand at y = 0.7, 1.45 and 2.2 with radii 1.15, 0.85 and 0.55. The 0.75 step is
    // less than the cones' 1.3 height, so the tiers overlap and no trunk shows between them.
    for (int i = 0; i < 3; ++i) {
        const float y = 0.7f + 0.75f * static_cast<float>(i);
        const float r = 1.15f - 0.3f * static_cast<float>(i);
        shape.AddCone(r, 1.3f, 8, needles, Place({0.0f, y, 0.0f}));
        shape.AddCone(r * 0.55f, 0.7f, 8, snow, Place({0.0f, y + 0.62f, 0.0f}));
    }
}

void AddCactus(MeshBuilder& shape) {
    const glm::vec4 green{0.36f, 0.62f, 0.3f, 1.0f};
    shape.AddCapsule(0.28f, 1.6f, 8, green, Place({0.0f, 1.0f, 0.0f}));
    shape.AddCapsule(0.18f, 0.5f, 8, green, Place({0.5f, 1.1f, 0.0f}));
    // An elbow joining the trunk to the upright arm. It starts at x = 0.2, inside the trunk's 0.28
    // radius, so the joint is hidden; the elbow on the other side starts at -0.2 for the same
    // reason.
    shape.AddCapsule(0.18f, 0.4f, 8, green, Along({0.2f, 0.8f, 0.0f}, {0.5f, 0.85f, 0.0f}));
    shape.AddCapsule(0.16f, 0.4f, 8, green, Place({-0.45f, 1.5f, 0.0f}));
    shape.AddCapsule(0.16f, 0.3f, 8, green, Along({-0.2f, 1.25f, 0.0f}, {-0.45f, 1.3f, 0.0f}));
    shape.AddIcosphere(0.1f, 0, {1.0f, 0.45f, 0.6f, 1.0f}, Place({0.0f, 2.1f, 0.0f}));
}

void AddRock(MeshBuilder& shape, glm::vec4 colour, float size) {
    // Offsets are multiples of size, so a rock keeps its shape at any size. The centre lies at
    // 0.35 of the size while the squashed half height is about 0.75 of it, which sinks the
    // underside into the ground.
    shape.AddIcosphere(size, 0, colour, Place({0.0f, size * 0.35f, 0.0f}, {10, 30, 0}, {1.3f, 0.75f, 1.0f}));
    shape.AddIcosphere(size * 0.6f, 0, Shade(colour, 1.1f), Place({size * 0.9f, size * 0.2f, size * 0.3f}, {0, 70, 20}, {1.0f, 0.8f, 1.1f}));
}

void AddDeadTree(MeshBuilder& shape) {
    const glm::vec4 bark{0.22f, 0.18f, 0.17f, 1.0f};
    shape.AddCylinder(0.2f, 0.1f, 2.0f, 6, bark, Place({0, 0, 0}), true, false);
    shape.AddCylinder(0.08f, 0.03f, 0.9f, 5, bark, Place({0.0f, 1.2f, 0.0f}, {0, 0, -50}), true, false);
    shape.AddCylinder(0.07f, 0.03f, 0.8f, 5, bark, Place({0.0f, 1.5f, 0.0f}, {30, 0, 45}), true, false);
}

// --- Decals: low art for the play area, none taller than a unit's ankle (0.3 m), so it never
// hides a unit or looks as if it stood in an army's way.

constexpr float kDecalLift = 0.02f;  // m: flat pieces just over the ground's facets

// Small flattened lumps in a loose cluster: flowers, pebbles, heather, drifts.
void AddLumps(MeshBuilder& shape, int count, float size, float height, glm::vec4 colour, int salt) {
    for (int i = 0; i < count; ++i) {
        const float a = 6.2831853f * (static_cast<float>(i) + Hash(i, salt, 30)) / static_cast<float>(count);
        const float r = 0.25f + 0.45f * Hash(i, salt, 31);
        const glm::vec4 shade = Shade(colour, 0.85f + 0.3f * Hash(i, salt, 32));
        // A five-sided low cone: ten triangles, where a ball would take twenty for no difference at this size.
        shape.AddCone(size, height, 5, shade, Place({std::cos(a) * r, 0.0f, std::sin(a) * r}, {0, 40.0f * i, 0}));
    }
}

// Thin blades or reeds standing in a tuft.
void AddBlades(MeshBuilder& shape, int count, float height, glm::vec4 colour) {
    for (int i = 0; i < count; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        const glm::vec3 foot{std::cos(a) * 0.12f, 0.0f, std::sin(a) * 0.12f};
        shape.AddCone(0.05f, height * (0.75f + 0.25f * Hash(i, count, 33)), 4, Shade(colour, 0.9f + 0.2f * Hash(i, 3, 34)),
                      Place(foot, {std::sin(a) * 15.0f, 0, std::cos(a) * 15.0f}));
    }
}

// A flat pool or patch with a lighter rim.
void AddPatch(MeshBuilder& shape, float radius, glm::vec4 inside, glm::vec4 rim) {
    shape.AddDisc(radius, 10, inside, Place({0, kDecalLift, 0}, {0, 0, 0}, {1.0f, 1.0f, 0.7f}));
    shape.AddRing(radius, radius * 1.15f, 10, rim, rim, Place({0, kDecalLift, 0}, {0, 0, 0}, {1.0f, 1.0f, 0.7f}));
}

// Flat strips on the ground: cracks, ripples, fallen leaves.
void AddStrips(MeshBuilder& shape, int count, glm::vec2 size, glm::vec4 colour, int salt) {
    for (int i = 0; i < count; ++i) {
        const glm::vec3 at{(Hash(i, salt, 35) - 0.5f) * 1.4f, kDecalLift, (Hash(i, salt, 36) - 0.5f) * 1.4f};
        shape.AddBox({size.x, 0.02f, size.y}, Shade(colour, 0.85f + 0.3f * Hash(i, salt, 37)), Place(at, {0, 360.0f * Hash(i, salt, 38), 0}));
    }
}

bool AddDecal(MeshBuilder& shape, std::string_view name) {
    if (name == "FlowerPatch") {
        AddLumps(shape, 5, 0.09f, 0.08f, {1.0f, 0.55f, 0.75f, 1.0f}, 1);
        AddLumps(shape, 4, 0.08f, 0.07f, {1.0f, 0.92f, 0.4f, 1.0f}, 2);
    } else if (name == "GrassTuft") {
        AddBlades(shape, 6, 0.28f, {0.32f, 0.6f, 0.25f, 1.0f});
    } else if (name == "Pebbles") {
        AddLumps(shape, 4, 0.16f, 0.1f, {0.6f, 0.58f, 0.56f, 1.0f}, 3);
    } else if (name == "SandRipple") {
        AddStrips(shape, 3, {1.6f, 0.12f}, {1.0f, 0.92f, 0.72f, 1.0f}, 4);
    } else if (name == "SnowDrift") {
        AddLumps(shape, 3, 0.35f, 0.12f, {1.0f, 1.0f, 1.0f, 1.0f}, 5);
    } else if (name == "LavaCrack") {
        AddStrips(shape, 3, {1.2f, 0.08f}, {1.0f, 0.45f, 0.1f, 1.0f}, 6);
    } else if (name == "IcePatch") {
        AddPatch(shape, 1.1f, {0.78f, 0.93f, 1.0f, 1.0f}, {0.95f, 1.0f, 1.0f, 1.0f});
    } else if (name == "FallenLeaves") {
        AddStrips(shape, 7, {0.16f, 0.1f}, {0.9f, 0.4f, 0.12f, 1.0f}, 7);
        AddStrips(shape, 4, {0.14f, 0.1f}, {0.95f, 0.75f, 0.2f, 1.0f}, 8);
    } else if (name == "AshPile") {
        AddLumps(shape, 3, 0.3f, 0.1f, {0.45f, 0.43f, 0.45f, 1.0f}, 9);
        AddLumps(shape, 1, 0.07f, 0.06f, {1.0f, 0.5f, 0.15f, 1.0f}, 10);
    } else if (name == "Heather") {
        AddLumps(shape, 5, 0.18f, 0.16f, {0.62f, 0.38f, 0.68f, 1.0f}, 11);
    } else if (name == "Puddle") {
        AddPatch(shape, 0.9f, {0.25f, 0.62f, 0.75f, 1.0f}, {0.6f, 0.85f, 0.8f, 1.0f});
    } else if (name == "ReedTuft") {
        AddBlades(shape, 5, 0.3f, {0.45f, 0.62f, 0.3f, 1.0f});
    } else {
        return false;
    }
    return true;
}

}  // namespace

const std::vector<LocationLook>& Locations() {
    static const std::vector<LocationLook> kLocations = {
        {"Grassland", {0.55f, 0.8f, 0.98f}, {"Tree", "Bush", "Rock", "Flower", "FlowerPatch", "GrassTuft"}},
        {"Desert", {0.98f, 0.85f, 0.62f}, {"Cactus", "DesertRock", "DeadTree", "SandRipple", "Pebbles"}},
        {"Snow", {0.78f, 0.88f, 0.98f}, {"Pine", "SnowRock", "SnowDrift", "IcePatch"}},
        {"Volcano", {0.45f, 0.3f, 0.32f}, {"LavaRock", "DeadTree", "Rock", "LavaCrack", "Pebbles"}},
        {"Orchard", {0.98f, 0.8f, 0.6f}, {"Tree", "Rock", "FallenLeaves", "GrassTuft"}},
        {"Canyon", {0.92f, 0.63f, 0.47f}, {"DesertRock", "DeadTree", "Pebbles", "SandRipple"}},
        {"Glacier", {0.67f, 0.84f, 0.92f}, {"SnowRock", "Pine", "IcePatch", "SnowDrift"}},
        {"Cinderpeak", {0.35f, 0.31f, 0.41f}, {"LavaRock", "Rock", "AshPile", "LavaCrack"}},
        {"Highlands", {0.67f, 0.75f, 0.78f}, {"Pine", "Rock", "Bush", "Heather", "Pebbles"}},
        {"Oasis", {0.47f, 0.84f, 0.92f}, {"Cactus", "Tree", "Bush", "Puddle", "ReedTuft"}},
    };
    return kLocations;
}

Model BuildBoardCell(bool isDotted) {
    ModelAssembler model(isDotted ? "BoardCellDotted" : "BoardCell");
    MeshBuilder& shape = model.Shape(model.Part("tile", PartRole::Fixed, -1, {0, 0, 0}));
    const glm::vec4 rim{0.62f, 0.44f, 0.3f, 1.0f};
    const glm::vec4 top{0.88f, 0.78f, 0.6f, 1.0f};
    // The tile's top face lies at the cell's origin, where the units stand, so their feet and
    // blob shadows rest on it; its body is sunk into the base.
    shape.AddBevelBox({kBoardCellSize, 0.16f, kBoardCellSize}, 0.08f, rim, Place({0.0f, 0.08f - kBoardTileTop, 0.0f}));
    // The plate is 0.04 thick around 0.16 - 0.18 = -0.02, so its upper face lands exactly on y =
    // 0. The rim box below tops out at -0.02 and shows as a border 0.11 m wide.
    shape.AddBevelBox({kBoardCellSize - 0.22f, 0.04f, kBoardCellSize - 0.22f}, 0.05f, top, Place({0.0f, 0.16f - kBoardTileTop, 0.0f}));
    if (isDotted) {
        // A dashed ring of studs says "drop here" even when the tint is subtle.
        constexpr int kStuds = 16;
        // Studs run 0.64 m from the centre. With their 0.07 radius they reach 0.71, inside the
        // plate's 0.74 half edge.
        const float half = (kBoardCellSize - 0.42f) * 0.5f;
        for (int i = 0; i < kStuds; ++i) {
            // Walks the square's outline: the whole part of u is the side, the fraction the way
            // along it. Stud 5 has u = 1.25, so side 1 and along = -0.5, which puts it at (0.64,
            // -0.32). Each side holds four studs and stops short of its far corner, which the next
            // side places, so no corner is doubled.
            const float u = static_cast<float>(i) / kStuds * 4.0f;
            const int side = static_cast<int>(u);
            const float along = (u - static_cast<float>(side)) * 2.0f - 1.0f;
            const glm::vec2 corners[4] = {{along, -1.0f}, {1.0f, along}, {-along, 1.0f}, {-1.0f, -along}};
            const glm::vec2 p = corners[side] * half;
            shape.AddCylinder(0.07f, 0.07f, 0.05f, 8, {1.0f, 1.0f, 1.0f, 1.0f}, Place({p.x, 0.17f - kBoardTileTop, p.y}));
        }
    }
    return model.Finish();
}

Model BuildBoardBase() {
    ModelAssembler model("BoardBase");
    MeshBuilder& shape = model.Shape(model.Part("base", PartRole::Fixed, -1, {0, 0, 0}));
    const float size = kBoardHalfSize * 2.0f;
    // Its top lies just under the tiles' faces and just over the ground's flat middle.
    shape.AddBevelBox({size, 0.5f, size}, 0.2f, {0.48f, 0.34f, 0.26f, 1.0f}, Place({0.0f, -0.2f - kBoardBaseSink, 0.0f}));
    shape.AddBevelBox({size - 0.3f, 0.1f, size - 0.3f}, 0.05f, {0.6f, 0.45f, 0.34f, 1.0f}, Place({0.0f, 0.02f - kBoardBaseSink, 0.0f}));
    return model.Finish();
}

Model BuildGround(const LocationLook& location) {
    ModelAssembler model("Ground_" + std::string(location.name));
    MeshBuilder& shape = model.Shape(model.Part("ground", PartRole::Fixed, -1, {0, 0, 0}));
    const GroundPalette palette = PaletteFor(location.name);
    const int cells = static_cast<int>(kGroundRadius * 2.0f / kGroundCell);
    auto point = [&](int i, int j) {
        const float jitter = kGroundCell * 0.35f;
        const float x = -kGroundRadius + static_cast<float>(i) * kGroundCell + (Hash(i, j, 1) - 0.5f) * jitter;
        const float z = -kGroundRadius + static_cast<float>(j) * kGroundCell + (Hash(i, j, 2) - 0.5f) * jitter;
        // The middle, where the board stands, lies flat and a little low, so no facet pokes
        // through the board; the units walk over it at the ground's height all the same.
        if (std::max(std::abs(x), std::abs(z)) <= kBoardHalfSize + kGroundCell) return glm::vec3(x, kGroundUnderBoard, z);
        const float edge = std::max(0.0f, std::sqrt(x * x + z * z) - kGroundRadius * kGroundFlatShare);
        return glm::vec3(x, (Hash(i, j, 3) - 0.5f) * 0.08f + edge * 0.2f, z);  // the rim rises a little, hiding the edge
    };
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j < cells; ++j) {
            const glm::vec3 a = point(i, j), b = point(i + 1, j), c = point(i + 1, j + 1), d = point(i, j + 1);
            if (glm::length(glm::vec2(a.x, a.z)) > kGroundRadius + kGroundCell) continue;
            for (int half = 0; half < 2; ++half) {
                const float pick = Hash(i, j, 10 + half);
                glm::vec4 colour = pick < 0.33f ? palette.base : (pick < 0.66f ? palette.light : palette.dark);
                const bool isAccent = Hash(i, j, 20 + half) < palette.accentChance;
                if (isAccent) colour = palette.accent;
                if (half == 0) shape.AddTriangle(a, d, c, colour);
                else shape.AddTriangle(a, c, b, colour);
            }
        }
    }
    return model.Finish();
}

Model BuildProp(std::string_view name) {
    ModelAssembler model{std::string(name)};
    MeshBuilder& shape = model.Shape(model.Part("prop", PartRole::Fixed, -1, {0, 0, 0}));
    if (AddDecal(shape, name)) return model.Finish();
    if (name == "Tree") AddTree(shape);
    else if (name == "Pine") AddPine(shape);
    else if (name == "Cactus") AddCactus(shape);
    else if (name == "Rock") AddRock(shape, {0.6f, 0.6f, 0.62f, 1.0f}, 0.7f);
    else if (name == "DesertRock") AddRock(shape, {0.82f, 0.58f, 0.4f, 1.0f}, 0.9f);
    else if (name == "SnowRock") AddRock(shape, {0.7f, 0.78f, 0.88f, 1.0f}, 0.8f);
    else if (name == "LavaRock") {
        AddRock(shape, {0.2f, 0.17f, 0.18f, 1.0f}, 0.9f);
        shape.AddIcosphere(0.25f, 0, {1.0f, 0.45f, 0.1f, 1.0f}, Place({0.6f, 0.05f, 0.6f}, {0, 0, 0}, {1.4f, 0.3f, 1.2f}));
    } else if (name == "DeadTree") AddDeadTree(shape);
    else if (name == "Bush") {
        const glm::vec4 leaves{0.28f, 0.62f, 0.26f, 1.0f};
        shape.AddIcosphere(0.6f, 1, leaves, Place({0.0f, 0.4f, 0.0f}, {0, 0, 0}, {1.2f, 0.8f, 1.0f}));
        shape.AddIcosphere(0.45f, 1, Shade(leaves, 1.15f), Place({0.5f, 0.35f, 0.2f}));
    } else if (name == "Flower") {
        shape.AddCylinder(0.03f, 0.03f, 0.4f, 4, {0.3f, 0.6f, 0.25f, 1.0f});
        for (int i = 0; i < 5; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / 5.0f;
            shape.AddUvSphere(0.09f, 6, 4, {1.0f, 0.5f, 0.7f, 1.0f}, Place({std::cos(a) * 0.1f, 0.42f, std::sin(a) * 0.1f}, {0, 0, 0}, {1.0f, 0.4f, 1.0f}));
        }
        shape.AddUvSphere(0.06f, 6, 4, {1.0f, 0.9f, 0.3f, 1.0f}, Place({0.0f, 0.44f, 0.0f}));
    }
    return model.Finish();
}

Model BuildCircleWall() {
    ModelAssembler model("CircleWall");
    constexpr int kSegments = 72;  // the wall is huge on screen: keep its rim round
    MeshBuilder& shape = model.Shape(model.Part("wall", PartRole::Fixed, -1, {0, 0, 0}, 0.85f));
    shape.AddCylinder(1.0f, 1.0f, 1.0f, kSegments, {1.0f, 1.0f, 1.0f, 1.0f}, glm::mat4(1.0f), false, true);
    // Relies on the cylinder being 1 high: alpha is 0.7 at the foot, 0.35 halfway and 0 at the
    // top. A taller mesh would give negative alpha, so height comes from scaling the model.
    shape.ShadeFrom(0, [](Vertex& v) { v.colour.a = 0.7f * (1.0f - v.position.y); });  // fades out upwards
    // The inside faces too: the player stands within the circle and looks at its inner side.
    shape.AddBackFaces(0);
    return model.Finish();
}

Model BuildZoneRing() {
    ModelAssembler model("ZoneRing");
    constexpr int kSegments = 56;
    // The 0.05 lift clears the 0.04 m by which BuildGround lets facets rise inside the arena.
    MeshBuilder& shape = model.Shape(model.Part("ring", PartRole::Fixed, -1, {0.0f, 0.05f, 0.0f}, 1.0f));
    const glm::vec4 clear{1.0f, 1.0f, 1.0f, 0.0f};
    const glm::vec4 solid{1.0f, 1.0f, 1.0f, 0.95f};
    shape.AddDisc(0.88f, kSegments, {1.0f, 1.0f, 1.0f, 0.14f});
    // Neighbouring bands agree where they meet: 0.14 at radius 0.88 and 0.95 at 0.94. That leaves
    // a soft line without a seam, fading to nothing at radius 1.
    shape.AddRing(0.88f, 0.94f, kSegments, {1.0f, 1.0f, 1.0f, 0.14f}, solid);
    shape.AddRing(0.94f, 1.0f, kSegments, solid, clear);
    return model.Finish();
}

}  // namespace ember::art
