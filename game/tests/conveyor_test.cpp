#include <gtest/gtest.h>

#include "game/tests/recording_host.h"

namespace zarn::testing {
namespace {

using Calls = std::vector<std::string>;

// A game that has just begun: the feed timer armed, the first block waiting.
struct BegunTable : Table {
    BegunTable() {
        StartGame(Game);
        Fire();
        Host.Take();
    }
};

TEST(Conveyor, FirstStepsFillTheBottomRowFromTheRight) {
    BegunTable t;
    uint32_t seed = 1;
    int32_t blocks[5];
    for (auto& block : blocks) block = GenerateBlock(seed, 4);  // the same stream the game draws
    const std::string row[] = {"...", "..", ".", ""};
    for (int step = 0; step < 4; ++step) {
        EXPECT_EQ(t.Fire(), GameTimer::Feed);
        EXPECT_EQ(t.Host.Take(), (Calls{"cancel 2", "bottom " + std::to_string(3 - step), "arm 2 50", "effect 1"}));
        std::string expected = row[step];
        for (int i = 0; i <= step; ++i) expected += CharFromCell(blocks[i]);
        EXPECT_EQ(BoardPicture(t.Record).back(), expected) << "after block " << step + 1;
        EXPECT_EQ(t.Record.NextBlock, blocks[step + 1]);
    }
    // The fifth expiry scans: no line on a bare bottom row, so the game waits in silence.
    EXPECT_EQ(t.Fire(), GameTimer::Feed);
    EXPECT_EQ(t.Host.Take(), (Calls{"cancel 2"}));
    EXPECT_EQ(t.Record.ActiveTimer, 0u);
}

TEST(Conveyor, LiftedColumnIsRefilledThroughTheConveyor) {
    BegunTable t;
    SetBoard(t.Record, {"....", "....", "....", "..3.", "2.14", "1234"});
    t.Record.NextBlock = 3;
    t.Record.ActiveTimer = 0;
    t.Host.Armed.Clear();
    ColumnInput(t.Game, 1);
    EXPECT_EQ(t.Host.Take(), (Calls{"column 1", "arm 2 50"}));
    EXPECT_EQ(BoardPicture(t.Record), (Calls{"....", "....", "....", "..3.", "2214", "1.34"}));
    t.Fire();
    EXPECT_EQ(t.Host.Take(), (Calls{"cancel 2", "bottom 1", "arm 2 50", "effect 1"}));
    // Only the bottom row slid; the upper cells of columns 2 and 3 stayed where they were.
    EXPECT_EQ(BoardPicture(t.Record), (Calls{"....", "....", "....", "..3.", "2214", "1343"}));
}

TEST(Conveyor, RightmostGapIsFilledFirst) {
    BegunTable t;
    SetBoard(t.Record, {"....", "....", "....", "....", "....", "..12"});
    t.Record.NextBlock = 3;
    t.Settings.Seed = 1;  // the refills draw 1, then 1
    t.Fire();
    EXPECT_EQ(BoardPicture(t.Record).back(), ".123");
    EXPECT_EQ(t.Host.Take(), (Calls{"cancel 2", "bottom 1", "arm 2 50", "effect 1"}));
    t.Fire();
    EXPECT_EQ(BoardPicture(t.Record).back(), "1231");
    EXPECT_EQ(t.Host.Take(), (Calls{"cancel 2", "bottom 0", "arm 2 50", "effect 1"}));
}

TEST(Conveyor, LiftOfAColumnWithAnOccupiedTopCellChangesNothing) {
    BegunTable t;
    const Calls full = {"1...", "2...", "3...", "1...", "2...", "3124"};
    SetBoard(t.Record, full);
    t.Record.ActiveTimer = 0;
    t.Host.Armed.Clear();
    t.Record.Flags |= ChainFlag;
    ColumnInput(t.Game, 0);
    // Nothing moved or redrawn, but the move still counts: the chain ends, the feed runs.
    EXPECT_EQ(t.Host.Take(), (Calls{"arm 2 50"}));
    EXPECT_EQ(BoardPicture(t.Record), full);
    EXPECT_FALSE(t.Record.Flags & ChainFlag);
    t.Fire();  // the bottom row is full: the scan finds the same board and waits again
    EXPECT_EQ(t.Host.Take(), (Calls{"cancel 2"}));
    EXPECT_EQ(BoardPicture(t.Record), full);
    EXPECT_EQ(t.Record.ActiveTimer, 0u);
}

// Owed whites wait while the bottom row is full: the step that scans it feeds nothing
// and so spends nothing; the feed after the next lift does.
TEST(Conveyor, TheScanStepSpendsNoOwedWhite) {
    BegunTable t;
    SetBoard(t.Record, {"....", "....", "....", "....", "2...", "1213"});
    t.Record.NextBlock = 4;
    t.Record.PendingWhites = 2;
    const uint32_t seed = t.Settings.Seed;
    EXPECT_EQ(t.Fire(), GameTimer::Feed);  // no line: the game waits
    ASSERT_EQ(t.Record.ActiveTimer, 0u);
    EXPECT_EQ(t.Record.PendingWhites, 2u);
    EXPECT_EQ(t.Record.NextBlock, 4);
    EXPECT_EQ(t.Settings.Seed, seed);

    ColumnInput(t.Game, 1);
    t.Fire();
    EXPECT_EQ(BoardPicture(t.Record).back(), "1134");
    EXPECT_EQ(t.Record.PendingWhites, 1u);
    EXPECT_EQ(t.Record.NextBlock, CellWhite);
}

struct OwedCase {
    bool WhiteBlock;
    int32_t Fed[3];  // columns 1..3 of the bottom row after three feeds into an empty one
};

class OwedWhites : public ::testing::TestWithParam<OwedCase> {};

TEST_P(OwedWhites, AreSpentOnePerFedBlock) {
    const OwedCase& c = GetParam();
    BegunTable t;
    t.Host.WhiteBlock = c.WhiteBlock;
    t.Record.NextBlock = 5;
    t.Record.PendingWhites = 2;
    uint32_t seed = t.Settings.Seed = 77;
    t.Fire();
    EXPECT_EQ(t.Record.NextBlock, c.WhiteBlock ? CellWhite : 5) << "the window after the first feed";
    t.Fire();
    t.Fire();
    EXPECT_EQ(t.Record.PendingWhites, 0u);
    const int32_t bottom = t.Record.Rows - 1;
    EXPECT_EQ(t.Record.Board[1][bottom], c.Fed[0]);
    EXPECT_EQ(t.Record.Board[2][bottom], c.Fed[1]);
    EXPECT_EQ(t.Record.Board[3][bottom], c.Fed[2]);
    // Only the third feed drew from the generator.
    const int32_t drawn = GenerateBlock(seed, 4);
    EXPECT_EQ(t.Settings.Seed, seed);
    EXPECT_EQ(t.Record.NextBlock, drawn);
}

INSTANTIATE_TEST_SUITE_P(WhiteOnAndOff, OwedWhites, ::testing::Values(
    OwedCase{true, {5, CellWhite, CellWhite}},
    OwedCase{false, {5, 5, 5}}),
    // Named by the case, not by its bytes, whose padding is whatever the stack held.
    [](const ::testing::TestParamInfo<OwedCase>& info) { return info.param.WhiteBlock ? "WhiteOn" : "WhiteOff"; });

}  // namespace
}  // namespace zarn::testing
