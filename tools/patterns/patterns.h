#pragma once
// The shipped artwork: two patterns of twelve tiles and the program icon.
#include <cstdint>
#include <vector>

#include "tools/patterns/image_files.h"
#include "tools/patterns/shapes.h"

namespace zarn::art {

// The colour blocks' symbols, by tile: one shape per colour, so the colours can be told
// apart without seeing them.
enum class Symbol { None, Disc, Square, Triangle, Diamond, Star, Cross, Heart, Asterisk };
inline constexpr Symbol BlockSymbol[9] = {Symbol::None,    Symbol::Disc, Symbol::Square, Symbol::Triangle,
                                          Symbol::Diamond, Symbol::Star, Symbol::Cross,  Symbol::Heart,
                                          Symbol::Asterisk};
double SymbolDistance(Symbol symbol, Vec p);

Image ClassicSheet();   // ZARN.BMP
Image ContrastSheet();  // CONTRAST.BMP

// The icon at any size (RGBA, transparent corners), and its 32-pixel 16-colour form.
Image IconImage(int32_t size, int samples = 3);
// The icon for the desktop's theme at `size` pixels: the large one is zarngame.png.
Image HicolorIcon(int32_t size);
Image SixteenColourIcon();
const std::vector<uint32_t>& IconPalette();

}  // namespace zarn::art
