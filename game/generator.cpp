#include "game/engine_steps.h"

namespace zarn {

namespace {
// Five groups of six; groups 3, 4 and 5 join the pool at ColourCount 5, 6 and 7, so
// low codes come often and high ones rarely.
constexpr int32_t WeightTable[30] = {
    1, 1, 1, 2, 2, 3,
    1, 1, 1, 2, 3, 4,
    1, 1, 2, 3, 4, 5,
    2, 2, 3, 4, 5, 6,
    1, 3, 4, 5, 6, 7,
};
}  // namespace

int32_t GenerateBlock(uint32_t& seed, int32_t colourCount) {
    seed = seed * 214013u + 2531011u;
    int32_t value = static_cast<int32_t>(seed) >> 8;  // arithmetic shift: -2^23 .. 2^23-1
    if (value < 0) value = -value;
    const int32_t pool = (colourCount * 3 - 6) * 2;
    return WeightTable[value % pool];
}

}  // namespace zarn
