/*
 * Plays the sweep that empties a full field after a game over, one timer expiry per Fire.
 * OverTable brings a six-row table to the point where the sweep timer is armed. The tests then
 * compare the snapshot, the next block and the host's call log with what each step should leave,
 * and check on several tables when the end timer takes over.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/tests/recording_host.h"

namespace zarn::testing {
namespace {

using Calls = std::vector<std::string>;
using Rows = std::vector<std::string>;

// A game over on a full six-row field, rows A (top) .. F told apart by their codes;
// the next sweep expiry is step 0.
struct OverTable : Table {
    // The board is filled between the two expiries, so that the second finds it full and arms the
    // sweep. Take then drops the calls logged during setup.
    OverTable() {
        StartGame(Game);
        Fire();
        SetBoard(Record, {"1234", "3412", "1234", "3412", "1234", "2121"});
        Fire();
        EXPECT_EQ(ArmedTimer(Record), GameTimer::Sweep);
        Host.Take();
    }
};

TEST(Sweep, FieldSinksOneRowPerStep) {
    OverTable t;
    const int32_t waiting = t.Record.NextBlock;
    const Rows after[] = {
        {"....", "1234", "3412", "1234", "3412", "1234"},
        {"....", "....", "1234", "3412", "1234", "3412"},
        {"....", "....", "....", "1234", "3412", "1234"},
        {"....", "....", "....", "....", "1234", "3412"},
        {"....", "....", "....", "....", "....", "1234"},
    };
    for (int step = 0; step < 5; ++step) {
        t.Fire();
        EXPECT_EQ(SnapshotPicture(t.Record), after[step]) << "step " << step;
        EXPECT_EQ(t.Record.NextBlock, waiting) << "the window keeps the next block while sinking";
    }
    // The board is already empty while the snapshot still shows the last row: the sinking rows are
    // in the snapshot alone.
    EXPECT_EQ(BoardPicture(t.Record), (Rows(6, "....")));
}

TEST(Sweep, TopRowIsCarriedOutThroughTheNextArea) {
    OverTable t;
    for (int step = 0; step < 5; ++step) t.Fire();
    // The row 1234 moves right one cell a step, so 4 leaves first and 1 last; a fifth step empties
    // the next area. With the five sinking steps that makes ten: six rows plus four.
    const int32_t next[] = {4, 3, 2, 1, CellEmpty};
    const std::string bottom[] = {".123", "..12", "...1", "....", "...."};
    for (int step = 0; step < 5; ++step) {
        t.Fire();
        EXPECT_EQ(t.Record.NextBlock, next[step]) << "carrying step " << step;
        EXPECT_EQ(SnapshotPicture(t.Record).back(), bottom[step]);
    }
    EXPECT_EQ(ArmedTimer(t.Record), GameTimer::End);
    EXPECT_EQ(t.Record.StepCount, 0);
}

TEST(Sweep, EachStepStopsTheMusicAndRedrawsTheWholeField) {
    OverTable t;
    t.Host.LogCells = true;
    t.Fire();
    Calls expected = {"cancel 4", "stop music"};
    // Taken after the step, because the redraw shows the rows already moved.
    const Rows picture = SnapshotPicture(t.Record);
    for (int32_t row = 0; row < 6; ++row) {
        for (int32_t column = 0; column < 4; ++column) {
            expected.push_back("cell " + std::to_string(column) + " " + std::to_string(row) + " " +
                               std::to_string(CellFromChar(picture[row][column])));
        }
    }
    expected.push_back("next");
    expected.push_back("arm 4 50");
    EXPECT_EQ(t.Host.Take(), expected);
}

class SweepLength : public ::testing::TestWithParam<int32_t> {};

TEST_P(SweepLength, TimerEndFollowsRowsPlusFourSteps) {
    Table t(GetParam());
    t.Record.NextBlock = 1;
    for (auto& cells : t.Record.Board) {
        for (int32_t row = 0; row < t.Record.Rows; ++row) cells[row] = 1 + row % 2;
    }
    ArmTimer(t.Game, GameTimer::Sweep);
    t.Host.Take();
    int steps = 0;
    while (ArmedTimer(t.Record) == GameTimer::Sweep) {
        t.Fire();
        ++steps;
    }
    EXPECT_EQ(steps, t.Record.Rows + 4);
    EXPECT_EQ(ArmedTimer(t.Record), GameTimer::End);
    const Calls calls = t.Host.Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "stop music"), steps);
    // With six rows, 10 steps of 24 cells make 240.
    EXPECT_EQ(t.Host.CellsDrawn, long{steps} * 4 * t.Record.Rows);
    EXPECT_EQ(calls.back(), "arm 5 500");
    // The pause draws nothing; the end step only shows the start tile again.
    t.Fire();
    EXPECT_EQ(t.Host.CellsDrawn, long{steps} * 4 * t.Record.Rows);
}

INSTANTIATE_TEST_SUITE_P(Levels, SweepLength, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace zarn::testing
