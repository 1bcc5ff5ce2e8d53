// CONTRAST.BMP: flat, fully saturated blocks with large black symbols ringed in white,
// on black; the wall hatched grey, the start tile a white button with a black arrow.
#include <cmath>

#include "tools/patterns/patterns.h"

namespace zarn::art {

namespace {

constexpr uint32_t BlockColour[9] = {0, 0x00D11C, 0x1E5BFF, 0xFF2626, 0xFFE600,
                                     0xB546FF, 0x00E5FF, 0xFF8A00, 0xFFFFFF};

Rgba Empty(Vec p) {
    if (p.X < 1 || p.Y < 1) return Hex(0x3A3A3A);
    return Hex(0x000000);
}

Rgba Hatch(Vec p) {
    double stripe = std::fmod(p.X + p.Y, 8.0);
    return stripe < 3 ? Hex(0x4A4A4A) : Hex(0xA8A8A8);
}

Rgba Block(Vec p, int tile) {
    if (Box(p, {16, 16}, {14.5, 14.5}, 2) > 0) return Empty(p);
    double d = SymbolDistance(BlockSymbol[tile], p);
    if (d < 0) return Hex(0x000000);
    if (d < 1.6) return Hex(0xFFFFFF);
    if (Box(p, {16, 16}, {14.5, 14.5}, 2) > -1.5) return Hex(0x000000);  // a black rim between blocks of one colour
    return Hex(BlockColour[tile]);
}

Rgba Start(Vec p) {
    double ring = Circle(p, {16, 16}, 13.5);
    if (ring > 0) return Hatch(p);
    if (ring > -2.2) return Hex(0x000000);
    double play = Polygon(p, {{12.5, 9}, {23.5, 16}, {12.5, 23}});
    return play < 0 ? Hex(0x000000) : Hex(0xFFFFFF);
}

Rgba ContrastTile(int tile, Vec p) {
    if (tile >= 1 && tile <= 8) return Block(p, tile);
    if (tile == 10) return Hatch(p);
    if (tile == 11) return Start(p);
    return Empty(p);
}

}  // namespace

Image ContrastSheet() {
    Image sheet{384, 32, std::vector<uint32_t>(384 * 32)};
    for (int tile = 0; tile < 12; ++tile) {
        Render(sheet, tile * 32, 0, 32, 4, [tile](Vec p) { return ContrastTile(tile, p); });
    }
    return sheet;
}

}  // namespace zarn::art
