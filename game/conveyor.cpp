/*
 * Feeds the bottom row one block per Feed expiry and lifts columns to open gaps in it. Each feed
 * re-arms the timer, so feeding repeats until an expiry finds the row full and scans instead.
 */
#include "game/engine_steps.h"

namespace zarn {

namespace {

// The rightmost empty bottom cell, or -1 when the bottom row is full.
int32_t FindGap(const FieldRecord& record) {
    const int32_t bottom = record.Rows - 1;
    for (int32_t column = ColumnCount - 1; column >= 0; --column) {
        if (record.Board[column][bottom] == CellEmpty) return column;
    }
    return -1;
}

void RefillNextBlock(Engine& engine) {
    FieldRecord& record = engine.Record;
    if (record.PendingWhites > 0) {
        --record.PendingWhites;
        // With white blocks off an owed bonus block is the block just fed, once more.
        if (engine.Host.WhiteBlockOn()) record.NextBlock = CellWhite;
        // Seed is not advanced on this path.
        return;
    }
    record.NextBlock = GenerateBlock(engine.Settings.Seed, record.ColourCount);
}

}  // namespace

void FeedStep(Engine& engine) {
    FieldRecord& record = engine.Record;
    CancelTimer(engine, GameTimer::Feed);
    const int32_t gap = FindGap(record);
    if (gap < 0) {
        // Feed stays cancelled; unless the scan arms a timer, ColumnInput is accepted again.
        ScanLines(engine);
        return;
    }
    const int32_t bottom = record.Rows - 1;
    // Left to right, so each cell is read before it is overwritten: "..12" fed a 3 becomes ".123".
    for (int32_t column = gap; column < ColumnCount - 1; ++column) {
        record.Board[column][bottom] = record.Board[column + 1][bottom];
    }
    record.Board[ColumnCount - 1][bottom] = record.NextBlock;
    RefillNextBlock(engine);
    engine.Host.DrawBottomRow(gap);
    ArmTimer(engine, GameTimer::Feed);
    engine.Host.PlayEffect(Cue::Slide);
}

void LiftColumn(Engine& engine, int32_t column) {
    FieldRecord& record = engine.Record;
    int32_t* cells = record.Board[column];
    // Shifting up would overwrite an occupied top cell and lose its block.
    if (cells[0] != CellEmpty) return;
    for (int32_t row = 0; row < record.Rows - 1; ++row) cells[row] = cells[row + 1];
    cells[record.Rows - 1] = CellEmpty;
    engine.Host.DrawColumn(column);
}

}  // namespace zarn
