/*
 * Gives the signed distance from a point to a block's symbol by picking one shape from the
 * distance functions, or joining several with min, which forms their union. Coordinates are those
 * of the 32-unit tile, centred on (16,16).
 */
#include <algorithm>
#include <cmath>

#include "tools/patterns/patterns.h"

namespace zarn::art {

// Every symbol fits a circle of about 8.5 pixels around the tile's centre.
double SymbolDistance(Symbol symbol, Vec p) {
    const Vec c{16, 16};
    switch (symbol) {
    // Far outside everywhere, so nothing is drawn.
    case Symbol::None: return 1e9;
    case Symbol::Disc: return Circle(p, c, 6.8);
    case Symbol::Square: return Box(p, c, {6, 6}, 1);
    case Symbol::Triangle: return Polygon(p, {{16, 7.5}, {24.6, 22.5}, {7.4, 22.5}});
    case Symbol::Diamond: return Polygon(p, {{16, 7}, {24, 16}, {16, 25}, {8, 16}});
    case Symbol::Star: return Star(p, {16, 16.6}, 8.8, 3.7);
    case Symbol::Cross: return std::min(Box(p, c, {7.4, 2.5}, 0.6), Box(p, c, {2.5, 7.4}, 0.6));
    case Symbol::Heart: return Heart(p, {16, 23.8}, 14.6);
    case Symbol::Asterisk: {
        // Half the width of an arm 7.5 long at 30 degrees, about 6.5; its half height is 3.75,
        // hence 12.25 and 19.75.
        const double h = std::sqrt(3.0) / 2 * 7.5;
        return std::min({Capsule(p, {16, 8.5}, {16, 23.5}, 1.3), Capsule(p, {16 - h, 12.25}, {16 + h, 19.75}, 1.3),
                         Capsule(p, {16 - h, 19.75}, {16 + h, 12.25}, 1.3)});
    }
    }
    return 1e9;
}

}  // namespace zarn::art
