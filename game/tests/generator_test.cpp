#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/engine_steps.h"

namespace zarn {
namespace {

TEST(Generator, StreamFromSeedOne) {
    uint32_t seed = 1;
    const int32_t expected[] = {1, 1, 1, 4, 3, 1};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(GenerateBlock(seed, 4), expected[i]) << "draw " << i;
        if (i == 0) {
            EXPECT_EQ(seed, 2745024u);
        }
    }
}

// The seed that the generator turns into `after` on its next call.
uint32_t SeedBefore(uint32_t after) {
    uint32_t inverse = 214013u;  // Newton's step doubles the correct low bits each time
    for (int i = 0; i < 5; ++i) inverse *= 2u - 214013u * inverse;
    return (after - 2531011u) * inverse;
}

// The code at table index `index`: a seed whose shifted value is exactly the index.
int32_t EntryAt(int32_t index, int32_t colourCount) {
    uint32_t seed = SeedBefore(static_cast<uint32_t>(index) << 8);
    return GenerateBlock(seed, colourCount);
}

struct PoolCase {
    int32_t ColourCount;
    int32_t Size;
    std::map<int32_t, int> Weights;  // code -> entries of the pool that hold it
};

class GeneratorPool : public ::testing::TestWithParam<PoolCase> {};

TEST_P(GeneratorPool, HoldsExactlyTheWeightedCodes) {
    const PoolCase& pool = GetParam();
    std::map<int32_t, int> weights;
    for (int32_t index = 0; index < pool.Size; ++index) ++weights[EntryAt(index, pool.ColourCount)];
    EXPECT_EQ(weights, pool.Weights);
    // The index wraps at the pool size: the entry past the end is the first again.
    EXPECT_EQ(EntryAt(pool.Size, pool.ColourCount), EntryAt(0, pool.ColourCount));
}

INSTANTIATE_TEST_SUITE_P(ByColourCount, GeneratorPool, ::testing::Values(
    PoolCase{4, 12, {{1, 6}, {2, 3}, {3, 2}, {4, 1}}},
    PoolCase{5, 18, {{1, 8}, {2, 4}, {3, 3}, {4, 2}, {5, 1}}},
    PoolCase{6, 24, {{1, 8}, {2, 6}, {3, 4}, {4, 3}, {5, 2}, {6, 1}}},
    PoolCase{7, 30, {{1, 9}, {2, 6}, {3, 5}, {4, 4}, {5, 3}, {6, 2}, {7, 1}}}),
    // Named by the case, not by its bytes: a map's bytes hold addresses, which would give
    // the test another name in every build.
    [](const ::testing::TestParamInfo<PoolCase>& info) { return "Colours" + std::to_string(info.param.ColourCount); });

TEST(Generator, SevenOnlyFromTheLastEntry) {
    EXPECT_EQ(EntryAt(29, 7), 7);
    EXPECT_EQ(EntryAt(29, 6), EntryAt(5, 6));  // 29 mod 24: the rarest code is out of play
}

TEST(Generator, NegativeValuesCountFromTheirMagnitude) {
    // -5 after the shift: the same entry as +5.
    uint32_t seed = SeedBefore(static_cast<uint32_t>(-5 * 256));
    EXPECT_EQ(GenerateBlock(seed, 4), EntryAt(5, 4));
    // The most negative value, -2^23, is still within the table.
    seed = SeedBefore(0x80000000u);
    EXPECT_EQ(GenerateBlock(seed, 7), EntryAt((1 << 23) % 30, 7));
}

}  // namespace
}  // namespace zarn
