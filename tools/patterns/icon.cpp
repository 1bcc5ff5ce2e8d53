// The program icon: four blocks of the field, two by two, each with its symbol, on a
// dark rounded square.
#include <cmath>

#include "tools/patterns/patterns.h"

namespace zarn::art {

namespace {

struct IconBlock {
    Vec Centre;
    uint32_t Colour;
    Symbol Mark;
};
constexpr IconBlock Blocks[4] = {
    {{9.5, 9.5}, 0x35A83C, Symbol::Disc},
    {{22.5, 9.5}, 0x2F66D8, Symbol::Square},
    {{9.5, 22.5}, 0xDB3434, Symbol::Triangle},
    {{22.5, 22.5}, 0xF0C419, Symbol::Diamond},
};

Rgba IconShade(Vec p) {
    if (Box(p, {16, 16}, {16, 16}, 5) > 0) return {0, 0, 0, 0};
    Rgba ground = Hex(0x1A2036);
    for (const IconBlock& block : Blocks) {
        Vec local{p.X - block.Centre.X, p.Y - block.Centre.Y};
        double edge = Box(local, {0, 0}, {6, 6}, 2);
        if (edge > 0) continue;
        Rgba colour = Hex(block.Colour);
        // The symbols of the tiles, at a bit over a third of their size.
        Vec inTile{16 + local.X * 2.5, 16 + local.Y * 2.5};
        double d = SymbolDistance(block.Mark, inTile) / 2.5;
        if (d < 0) return Hex(0xFFFFFF);
        if (edge > -1.2) return (local.X + local.Y < 0) ? Lighten(colour, 0.4) : Darken(colour, 0.4);
        return colour;
    }
    return ground;
}

uint32_t Packed(Rgba c) {
    auto byte = [](double v) { return static_cast<uint32_t>(std::lround(v * 255)); };
    return byte(c.R) << 16 | byte(c.G) << 8 | byte(c.B);
}

}  // namespace

// Black for the corners, the ground, white for the symbols, and each block's colour
// with its lit and its shaded rim: sixteen with a lighter ground to spare.
const std::vector<uint32_t>& IconPalette() {
    static const std::vector<uint32_t> palette = [] {
        std::vector<uint32_t> p = {0x000000, 0x1A2036, 0xFFFFFF, 0x2C3352};
        for (const IconBlock& block : Blocks) {
            Rgba c = Hex(block.Colour);
            p.push_back(block.Colour);
            p.push_back(Packed(Lighten(c, 0.4)));
            p.push_back(Packed(Darken(c, 0.4)));
        }
        return p;
    }();
    return palette;
}

Image IconImage(int32_t size, int samples) {
    Image icon{size, size, std::vector<uint32_t>(static_cast<size_t>(size) * size)};
    Render(icon, 0, 0, size, samples, IconShade);
    return icon;
}

// The small sizes take more samples a pixel, so that the few pixels a symbol covers get
// its true share of white rather than a coin toss of where three samples fall.
Image HicolorIcon(int32_t size) {
    return IconImage(size, size >= 128 ? 3 : 8);
}

// One sample a pixel, so that every edge is a crisp step between two of the sixteen
// colours; each pixel over black, then the nearest of them.
Image SixteenColourIcon() {
    Image icon = IconImage(32, 1);
    for (uint32_t& pixel : icon.Pixels) {
        double a = (pixel >> 24) / 255.0;
        int r = static_cast<int>(std::lround(((pixel >> 16) & 0xFF) * a));
        int g = static_cast<int>(std::lround(((pixel >> 8) & 0xFF) * a));
        int b = static_cast<int>(std::lround((pixel & 0xFF) * a));
        uint32_t best = 0;
        int bestDistance = 1 << 30;
        for (uint32_t c : IconPalette()) {
            int dr = r - static_cast<int>(c >> 16), dg = g - static_cast<int>((c >> 8) & 0xFF), db = b - static_cast<int>(c & 0xFF);
            int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = c;
            }
        }
        pixel = 0xFF000000 | best;
    }
    return icon;
}

}  // namespace zarn::art
