// ZARN.BMP: glossy bevelled blocks, each with a white symbol, in a dark field walled
// with bricks; the start tile is a round red push button set into the wall.
#include <algorithm>
#include <cmath>

#include "tools/patterns/patterns.h"

namespace zarn::art {

namespace {

// Tiles 1 to 7 in the order of their frequency (green, blue, red, yellow, purple,
// light blue, orange), then white.
constexpr uint32_t BlockColour[9] = {0, 0x35A83C, 0x2F66D8, 0xDB3434, 0xF0C419,
                                     0x9447CF, 0x3FC3EE, 0xF2831B, 0xECEFF5};

Rgba EmptyCell(Vec p) {
    Rgba base = Mix(Hex(0x1A2036), Hex(0x141828), p.Y / 32);
    if (p.X < 1 || p.Y < 1) return Hex(0x0E111C);      // the field's grid, dark
    if (p.X >= 31 || p.Y >= 31) return Hex(0x252C46);  // and its lit edge
    return base;
}

Rgba Brick(Vec p) {
    int row = static_cast<int>(p.Y / 8);
    double shifted = p.X + (row % 2 ? 8 : 0);
    int column = static_cast<int>(shifted / 16);
    double bx = shifted - column * 16, by = p.Y - row * 8;
    if (bx < 1 || by < 1) return Hex(0x2B2521);  // mortar
    double vary = (Hash(column % 2, row) % 9) / 100.0;
    Rgba brick = Mix(Hex(0x8A7565), Hex(0x6E5C50), vary * 4);
    if (by < 2) return Lighten(brick, 0.25);
    if (by >= 7 || bx >= 15) return Darken(brick, 0.25);
    return brick;
}

// The bevel: light from the top left on the rim, a soft gloss on the upper half.
Rgba BlockBody(Vec p, Rgba colour, double inset) {
    Rgba body = Mix(Lighten(colour, 0.12), Darken(colour, 0.12), p.Y / 32);
    if (inset < 2.2) {
        double towardLight = (16 - p.X) + (16 - p.Y);
        body = towardLight > 0 ? Lighten(colour, 0.38) : Darken(colour, 0.32);
        if (std::abs(towardLight) < 1.2) body = colour;
    } else {
        double gloss = ((p.X - 16) / 11.5) * ((p.X - 16) / 11.5) + ((p.Y - 9.5) / 6) * ((p.Y - 9.5) / 6);
        if (gloss < 1) body = Lighten(body, 0.16);
    }
    return body;
}

Rgba BlockTile(Vec p, int tile) {
    double edge = Box(p, {16, 16}, {14.6, 14.6}, 4.5);
    if (edge > 0) return EmptyCell(p);
    Rgba colour = Hex(BlockColour[tile]);
    Rgba out = BlockBody(p, colour, -edge);
    double d = SymbolDistance(BlockSymbol[tile], p);
    bool white = tile == 8;
    Rgba ink = white ? Hex(0x8C93A8) : Hex(0xFFFFFF);
    Rgba rim = white ? Hex(0x4E556B) : Darken(colour, 0.62);
    if (d < 0) return ink;
    if (d < 1.25) return rim;
    return out;
}

Rgba StartTile(Vec p) {
    double bezel = Circle(p, {16, 16}, 13.6);
    if (bezel > 0) return Brick(p);
    if (bezel > -1) return Hex(0x1C1C20);
    double face = Circle(p, {16, 16}, 10.6);
    if (face > 0) {  // the metal ring, lit from the top left
        double t = ((p.X - 16) + (p.Y - 16)) / 27 + 0.5;
        return Mix(Hex(0xE8E8EE), Hex(0x66666E), std::clamp(t, 0.0, 1.0));
    }
    if (face > -0.8) return Hex(0x6A1010);
    Rgba red = Mix(Hex(0xF24A3E), Hex(0xB31D1D), std::clamp((p.Y - 6) / 20, 0.0, 1.0));
    double gloss = ((p.X - 14.5) / 7) * ((p.X - 14.5) / 7) + ((p.Y - 11) / 4.2) * ((p.Y - 11) / 4.2);
    if (gloss < 1) red = Lighten(red, 0.28);
    double play = Polygon(p, {{13, 10.2}, {22.6, 16}, {13, 21.8}});
    if (play < 0) return Hex(0xFFFFFF);
    if (play < 1.1) return Hex(0x5A0C0C);
    return red;
}

Rgba ClassicTile(int tile, Vec p) {
    if (tile >= 1 && tile <= 8) return BlockTile(p, tile);
    if (tile == 10) return Brick(p);
    if (tile == 11) return StartTile(p);
    return EmptyCell(p);  // 0, and 9, which is never shown
}

}  // namespace

Image ClassicSheet() {
    Image sheet{384, 32, std::vector<uint32_t>(384 * 32)};
    for (int tile = 0; tile < 12; ++tile) {
        Render(sheet, tile * 32, 0, 32, 4, [tile](Vec p) { return ClassicTile(tile, p); });
    }
    return sheet;
}

}  // namespace zarn::art
