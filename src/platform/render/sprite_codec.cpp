#include "platform/render/sprite_codec.h"

#include <array>

namespace ember::render {
namespace {

// The leading byte of each pixel's code: its top bits say which kind it is.
constexpr std::uint8_t kRun = 0x00;         // 00rrrrrr: the pixel before, r + 1 times (1..64)
constexpr std::uint8_t kRecent = 0x40;      // 01iiiiii: the colour in slot i of the recent table
constexpr std::uint8_t kSmallStep = 0x80;   // 10rrggbb: each of red, green, blue moved by −2..1
constexpr std::uint8_t kGreenStep = 0xC0;   // then a byte: green moved by −32..29, red and blue by 8 around it
constexpr std::uint8_t kColour = 0xFE;      // then red, green, blue; alpha as before
constexpr std::uint8_t kColourAlpha = 0xFF; // then red, green, blue, alpha
constexpr int kLongestRun = 64;
constexpr int kGreenStepLow = -32, kGreenStepHigh = 29;  // 62 codes, from 0xC0 up to just below kColour

struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
};

std::size_t Slot(Pixel p) { return static_cast<std::size_t>(p.r * 3 + p.g * 5 + p.b * 7 + p.a * 11) % 64; }

int Step(std::uint8_t to, std::uint8_t from) { return static_cast<std::int8_t>(static_cast<std::uint8_t>(to - from)); }

std::uint8_t Moved(std::uint8_t from, int step) { return static_cast<std::uint8_t>(from + step); }

bool IsWithin(int value, int low, int high) { return value >= low && value <= high; }

// The code for `p` after `before`, with alpha unchanged.
void AppendColourStep(Pixel p, Pixel before, std::vector<std::uint8_t>& out) {
    const int dr = Step(p.r, before.r), dg = Step(p.g, before.g), db = Step(p.b, before.b);
    if (IsWithin(dr, -2, 1) && IsWithin(dg, -2, 1) && IsWithin(db, -2, 1)) {
        out.push_back(static_cast<std::uint8_t>(kSmallStep | (dr + 2) << 4 | (dg + 2) << 2 | (db + 2)));
    } else if (IsWithin(dg, kGreenStepLow, kGreenStepHigh) && IsWithin(dr - dg, -8, 7) && IsWithin(db - dg, -8, 7)) {
        out.push_back(static_cast<std::uint8_t>(kGreenStep | (dg - kGreenStepLow)));
        out.push_back(static_cast<std::uint8_t>((dr - dg + 8) << 4 | (db - dg + 8)));
    } else {
        out.insert(out.end(), {kColour, p.r, p.g, p.b});
    }
}

}  // namespace

std::vector<std::uint8_t> EncodeSpritePixels(const std::uint8_t* rgba, std::size_t pixelCount) {
    std::vector<std::uint8_t> out;
    out.reserve(pixelCount);
    std::array<Pixel, 64> recent{};
    Pixel before;  // clear: the background most sprites start with
    int run = 0;
    for (std::size_t i = 0; i < pixelCount; ++i) {
        const Pixel p{rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], rgba[i * 4 + 3]};
        if (p == before) {
            if (++run == kLongestRun) {
                out.push_back(static_cast<std::uint8_t>(kRun | (run - 1)));
                run = 0;
            }
            continue;
        }
        if (run > 0) out.push_back(static_cast<std::uint8_t>(kRun | (run - 1)));
        run = 0;
        const std::size_t slot = Slot(p);
        if (recent[slot] == p) {
            out.push_back(static_cast<std::uint8_t>(kRecent | slot));
        } else {
            recent[slot] = p;
            if (p.a == before.a) AppendColourStep(p, before, out);
            else out.insert(out.end(), {kColourAlpha, p.r, p.g, p.b, p.a});
        }
        before = p;
    }
    if (run > 0) out.push_back(static_cast<std::uint8_t>(kRun | (run - 1)));
    out.shrink_to_fit();
    return out;
}

bool DecodeSpritePixels(const std::vector<std::uint8_t>& encoded, std::uint8_t* rgba, std::size_t pixelCount) {
    std::array<Pixel, 64> recent{};
    Pixel before;
    std::size_t at = 0, written = 0;
    const auto put = [&](Pixel p) {
        rgba[written * 4] = p.r;
        rgba[written * 4 + 1] = p.g;
        rgba[written * 4 + 2] = p.b;
        rgba[written * 4 + 3] = p.a;
        ++written;
    };
    const auto has = [&](std::size_t bytes) { return encoded.size() - at >= bytes; };
    while (written < pixelCount) {
        if (!has(1)) return false;
        const std::uint8_t code = encoded[at++];
        if (code < kRecent) {
            const auto run = static_cast<std::size_t>(code - kRun) + 1;
            if (pixelCount - written < run) return false;
            for (std::size_t k = 0; k < run; ++k) put(before);
            continue;
        }
        Pixel p = before;
        if (code < kSmallStep) {
            p = recent[code - kRecent];
        } else if (code < kGreenStep) {
            p.r = Moved(before.r, ((code >> 4) & 3) - 2);
            p.g = Moved(before.g, ((code >> 2) & 3) - 2);
            p.b = Moved(before.b, (code & 3) - 2);
        } else if (code < kColour) {
            if (!has(1)) return false;
            const int dg = (code - kGreenStep) + kGreenStepLow;
            const std::uint8_t rest = encoded[at++];
            p.r = Moved(before.r, dg + (rest >> 4) - 8);
            p.g = Moved(before.g, dg);
            p.b = Moved(before.b, dg + (rest & 15) - 8);
        } else {
            const std::size_t bytes = code == kColour ? 3 : 4;
            if (!has(bytes)) return false;
            p.r = encoded[at];
            p.g = encoded[at + 1];
            p.b = encoded[at + 2];
            if (code == kColourAlpha) p.a = encoded[at + 3];
            at += bytes;
        }
        if (code >= kSmallStep) recent[Slot(p)] = p;
        put(p);
        before = p;
    }
    return at == encoded.size();
}

}  // namespace ember::render
