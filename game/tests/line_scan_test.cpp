#include <gtest/gtest.h>

#include "game/tests/recording_host.h"

namespace zarn::testing {
namespace {

using Picture6 = std::vector<std::string>;
using Calls = std::vector<std::string>;

const Calls Blinks = {"arm 3 100", "effect 2"};
const Calls Waits = {};
const Calls Sweeps = {"arm 4 50", "effect 3"};

struct ScanCase {
    const char* Name;
    Picture6 Before;
    bool ChainSet;
    Picture6 Marked;      // the board after the scan
    int32_t Lines;
    uint32_t Pending;     // PendingWhites after the scan, from 0
    Calls Cued;
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.Name; }

class Scan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(Scan, MarksCountsAndCues) {
    const ScanCase& c = GetParam();
    Table t;
    t.Record.NextBlock = 1;
    t.Record.ColourCount = 4;
    if (c.ChainSet) t.Record.Flags |= ChainFlag;
    SetBoard(t.Record, c.Before);
    ScanLines(t.Game);
    EXPECT_EQ(BoardPicture(t.Record), c.Marked);
    EXPECT_EQ(SnapshotPicture(t.Record), c.Before);
    EXPECT_EQ(t.Record.Score, c.Lines);
    EXPECT_EQ(t.Record.PendingWhites, c.Pending);
    EXPECT_EQ(t.Host.Take(), c.Cued);
    EXPECT_EQ(bool(t.Record.Flags & LineFoundFlag), c.Lines > 0);
}

INSTANTIATE_TEST_SUITE_P(Boards, Scan, ::testing::Values(
    ScanCase{"RowOfFour",
             {"....", "....", "....", "....", "1...", "2222"}, false,
             {"....", "....", "....", "....", "1...", "xxxx"}, 1, 0, Blinks},
    ScanCase{"FiveInAColumnAreTwoLines",
             {"....", "1...", "1...", "1...", "1...", "1234"}, false,
             {"....", "x...", "x...", "x...", "x...", "x234"}, 2, 1, Blinks},
    ScanCase{"ChainAlreadyRunningEarnsForEveryLine",
             {"....", "....", "....", "....", "1...", "2222"}, true,
             {"....", "....", "....", "....", "1...", "xxxx"}, 1, 1, Blinks},
    ScanCase{"SharedCellRemovedOnceBothLinesCount",
             {"....", "....", "3...", "13..", "213.", "3333"}, false,
             {"....", "....", "x...", "1x..", "21x.", "xxxx"}, 2, 1, Blinks},
    ScanCase{"RisingDiagonalFromTheLastStart",
             {"....", "....", "...4", "..42", ".421", "4312"}, false,
             {"....", "....", "...x", "..x2", ".x21", "x312"}, 1, 0, Blinks},
    ScanCase{"WhiteTakesItsColourFromTheWholeField",
             {"....", "....", "....", "1...", "2W..", "1W11"}, false,
             {"....", "....", "....", "x...", "2W..", "xxxx"}, 1, 0, Blinks},
    ScanCase{"FourWhitesTakeOnlyThemselves",
             {"....", "....", "....", "....", "1...", "WWWW"}, false,
             {"....", "....", "....", "....", "1...", "xxxx"}, 1, 0, Blinks},
    ScanCase{"WhiteBetweenTwoColoursIsNoLine",
             {"....", "....", "....", "....", "1...", "1W21"}, false,
             {"....", "....", "....", "....", "1...", "1W21"}, 0, 0, Waits},
    ScanCase{"EmptyCellBreaksEveryWindow",
             {"....", "....", "....", "1...", "1...", "111."}, false,
             {"....", "....", "....", "1...", "1...", "111."}, 0, 0, Waits},
    ScanCase{"FullTopRowWithALineBlinksFirst",
             {"1234", "3412", "1234", "3412", "1234", "2222"}, false,
             {"1234", "3412", "1234", "3412", "1234", "xxxx"}, 1, 0, Blinks},
    ScanCase{"FullTopRowWithoutALineSweeps",
             {"1234", "3412", "1234", "3412", "1234", "2121"}, false,
             {"1234", "3412", "1234", "3412", "1234", "2121"}, 0, 0, Sweeps}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Scan, RowsBelowTheFieldAreNeverRead) {
    Table t;  // 6 rows; rows 6..9 would complete column and diagonal lines if read
    for (auto& cells : t.Record.Board) {
        for (int32_t row = 6; row < MaxRows; ++row) cells[row] = 1;
    }
    SetBoard(t.Record, {"....", "....", "....", "1...", "1.1.", "1231"});
    ScanLines(t.Game);
    EXPECT_EQ(t.Record.Score, 0);
    EXPECT_EQ(t.Host.Take(), Waits);
}

struct WindowCountCase {
    int32_t Level;
    int32_t Windows;
};

class WindowCount : public ::testing::TestWithParam<WindowCountCase> {};

// Four Whites qualify in every window, so the count of lines is the count of windows.
TEST_P(WindowCount, EveryWindowIsExaminedOnce) {
    Table t(GetParam().Level);
    for (auto& cells : t.Record.Board) {
        for (int32_t row = 0; row < t.Record.Rows; ++row) cells[row] = CellWhite;
    }
    ScanLines(t.Game);
    EXPECT_EQ(t.Record.Score, GetParam().Windows);
}

INSTANTIATE_TEST_SUITE_P(Levels, WindowCount, ::testing::Values(
    WindowCountCase{0, 24}, WindowCountCase{1, 38}, WindowCountCase{2, 52}));

struct ScoreCase {
    int32_t ScoreBefore;
    int32_t ColourBefore;
    Picture6 Board;
    int32_t ScoreAfter;
    int32_t ColourAfter;
};

// Names a failing case by what it is, not by its bytes.
void PrintTo(const ScoreCase& c, std::ostream* out) {
    *out << "score " << c.ScoreBefore << " colours " << c.ColourBefore << " with " << c.Board.back()
         << " at the bottom -> score " << c.ScoreAfter << " colours " << c.ColourAfter;
}

class Scoring : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(Scoring, RisesToTheCapAndAddsAColourAtTen) {
    const ScoreCase& c = GetParam();
    Table t;
    t.Record.NextBlock = 1;
    t.Record.Score = c.ScoreBefore;
    t.Record.ColourCount = c.ColourBefore;
    t.Record.Flags |= ChainFlag;
    SetBoard(t.Record, c.Board);
    ScanLines(t.Game);
    EXPECT_EQ(t.Record.Score, c.ScoreAfter);
    EXPECT_EQ(t.Record.ColourCount, c.ColourAfter);
    // At the cap the lines still go and still earn their bonus.
    EXPECT_EQ(BoardPicture(t.Record).back(), "xxxx");
    EXPECT_GT(t.Record.PendingWhites, 0u);
}

const Picture6 OneLine = {"....", "....", "....", "....", "1...", "2222"};
const Picture6 ThreeLines = {"....", "2...", "2...", "2...", "2...", "2222"};  // two in the column, the row

INSTANTIATE_TEST_SUITE_P(Cases, Scoring, ::testing::Values(
    ScoreCase{9, 4, OneLine, 10, 5},
    ScoreCase{9, 6, OneLine, 10, 7},  // expert's six: orange joins
    ScoreCase{8, 5, ThreeLines, 11, 6},  // passes 10 once on the way
    ScoreCase{10, 5, OneLine, 11, 5},
    ScoreCase{65534, 5, ThreeLines, 65535, 5},
    ScoreCase{65535, 5, OneLine, 65535, 5},
    ScoreCase{9, 7, OneLine, 10, 7}));  // a colour count already at the top stays in the table

// A chain runs across scans: the row of 2s goes, the 1s fall onto the bottom row, the
// conveyor completes them, and that second line is owed a white although a collapse
// and a feed came between. Only a move ends the chain.
TEST(Chain, LaterScansOfAChainStillOweWhites) {
    Table t;
    StartGame(t.Game);
    t.Fire();  // the game begins with ChainFlag clear
    SetBoard(t.Record, {"....", "....", "....", "....", "111.", "2222"});
    t.Record.NextBlock = 1;
    t.Record.PendingWhites = 0;
    EXPECT_EQ(t.Fire(), GameTimer::Feed);  // the scan: one line, the first since the game began
    EXPECT_EQ(t.Record.PendingWhites, 0u);
    while (ArmedTimer(t.Record) == GameTimer::Blink) t.Fire();  // blink, collapse
    ASSERT_EQ(BoardPicture(t.Record).back(), "111.");
    EXPECT_EQ(t.Fire(), GameTimer::Feed);  // feeds the 1
    ASSERT_EQ(BoardPicture(t.Record).back(), "1111");
    EXPECT_EQ(t.Fire(), GameTimer::Feed);  // the scan of the refilled row
    EXPECT_EQ(t.Record.Score, 2);
    EXPECT_EQ(t.Record.PendingWhites, 1u);
    EXPECT_TRUE(t.Record.Flags & ChainFlag);
}

// The block already in the next-block window when the score reaches 10 was drawn from
// the old pool and stays; the rise shows from the block drawn after it.
TEST(Scoring, TheColourRiseReachesTheNextBlockNotTheOneDrawn) {
    Table t;
    StartGame(t.Game);
    t.Fire();
    // A seed whose next draw differs between the pools of four and five colours.
    uint32_t seed = 3;
    while (true) {
        uint32_t four = seed, five = seed;
        if (GenerateBlock(four, 4) != GenerateBlock(five, 5)) break;
        ++seed;
    }
    t.Settings.Seed = seed;
    t.Record.Score = 9;
    t.Record.ColourCount = 4;
    t.Record.NextBlock = 3;
    SetBoard(t.Record, {"....", "....", "....", "....", "1...", "2222"});
    EXPECT_EQ(t.Fire(), GameTimer::Feed);  // the scan: the tenth line
    EXPECT_EQ(t.Record.ColourCount, 5);
    EXPECT_EQ(t.Record.NextBlock, 3);
    EXPECT_EQ(t.Settings.Seed, seed);
    while (ArmedTimer(t.Record) == GameTimer::Blink) t.Fire();
    EXPECT_EQ(t.Fire(), GameTimer::Feed);  // the 3 goes in, the next block is drawn
    EXPECT_EQ(t.Record.Board[3][t.Record.Rows - 1], 3);
    uint32_t expected = seed;
    EXPECT_EQ(t.Record.NextBlock, GenerateBlock(expected, 5));
}

TEST(Blink, FourStepsThenTheCollapseAndTheFeed) {
    Table t;
    t.Record.NextBlock = 1;
    SetBoard(t.Record, {"....", "....", "3...", "1...", "2W..", "1W11"});
    t.Record.ActiveTimer = 0;
    ScanLines(t.Game);
    t.Host.Take();
    const Calls expected[] = {
        {"cancel 3", "blink hidden", "arm 3 100"},
        {"cancel 3", "blink shown", "arm 3 100"},
        {"cancel 3", "blink hidden", "arm 3 100"},
        {"cancel 3", "blink shown", "score title", "board", "arm 2 50"},
    };
    for (int step = 0; step < 4; ++step) {
        EXPECT_EQ(t.Fire(), GameTimer::Blink);
        EXPECT_EQ(t.Host.Take(), expected[step]) << "blink step " << step;
        EXPECT_EQ(t.Record.StepCount, step < 3 ? step + 1 : 0);
    }
    // Column 0 lost two cells apart from each other; the White above the line stays.
    EXPECT_EQ(BoardPicture(t.Record), (Picture6{"....", "....", "....", "....", "3...", "2W.."}));
    EXPECT_EQ(ArmedTimer(t.Record), GameTimer::Feed);
}

}  // namespace
}  // namespace zarn::testing
