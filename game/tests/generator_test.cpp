#include <gtest/gtest.h>

#include <set>

#include "game/engine.h"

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

}  // namespace
}  // namespace zarn
