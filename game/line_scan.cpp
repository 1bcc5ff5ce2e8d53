#include <cstring>

#include "game/engine_steps.h"

namespace zarn {

namespace {

constexpr int32_t ScoreCap = 65535;
constexpr int32_t ColourRiseScore = 10;
constexpr int32_t MostColours = 7;

void RecordLine(FieldRecord& record) {
    if (record.Flags & ChainFlag) ++record.PendingWhites;
    record.Flags |= LineFoundFlag | ChainFlag;
    if (record.Score >= ScoreCap) return;
    ++record.Score;
    if (record.Score == ColourRiseScore && record.ColourCount < MostColours) ++record.ColourCount;
}

void MarkColour(FieldRecord& record, int32_t colour) {
    for (int32_t column = 0; column < ColumnCount; ++column) {
        for (int32_t row = 0; row < record.Rows; ++row) {
            if (record.Snapshot[column][row] == colour) record.Board[column][row] = CellMarked;
        }
    }
}

// One window of four cells from (column, row) in steps of (dColumn, dRow). It reads the
// snapshot and marks the board, so the order of the windows never matters. A line is
// four occupied cells whose non-White cells all share one colour.
void CheckWindow(FieldRecord& record, int32_t column, int32_t row, int32_t dColumn, int32_t dRow) {
    bool white = false;
    int32_t colour = CellEmpty;
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t code = record.Snapshot[column + i * dColumn][row + i * dRow];
        if (code == CellEmpty) return;
        if (code == CellWhite) {
            white = true;
        } else if (colour == CellEmpty) {
            colour = code;
        } else if (code != colour) {
            return;
        }
    }
    // Four Whites have no colour and take only themselves.
    if (white && colour != CellEmpty) MarkColour(record, colour);
    for (int32_t i = 0; i < 4; ++i) record.Board[column + i * dColumn][row + i * dRow] = CellMarked;
    RecordLine(record);
}

void CheckRow(FieldRecord& record, int32_t row) { CheckWindow(record, 0, row, 1, 0); }
void CheckColumn(FieldRecord& record, int32_t column, int32_t row) { CheckWindow(record, column, row, 0, 1); }
void CheckDiagonalDown(FieldRecord& record, int32_t row) { CheckWindow(record, 0, row, 1, 1); }
void CheckDiagonalUp(FieldRecord& record, int32_t row) { CheckWindow(record, 0, row + 3, 1, -1); }

bool AnyTopCellEmpty(const FieldRecord& record) {
    for (const auto& column : record.Board) {
        if (column[0] == CellEmpty) return true;
    }
    return false;
}

}  // namespace

void ScanLines(Engine& engine) {
    FieldRecord& record = engine.Record;
    record.Flags &= ~LineFoundFlag;
    std::memcpy(record.Snapshot, record.Board, sizeof record.Board);
    for (int32_t row = 0; row < record.Rows; ++row) CheckRow(record, row);
    for (int32_t column = 0; column < ColumnCount; ++column) {
        for (int32_t row = 0; row + 3 < record.Rows; ++row) CheckColumn(record, column, row);
    }
    for (int32_t row = 0; row + 3 < record.Rows; ++row) {
        CheckDiagonalDown(record, row);
        CheckDiagonalUp(record, row);
    }
    if (record.Flags & LineFoundFlag) {
        ArmTimer(engine, GameTimer::Blink);
        engine.Host.PlayEffect(Cue::Erase);
    } else if (!AnyTopCellEmpty(record)) {
        ArmTimer(engine, GameTimer::Sweep);
        engine.Host.PlayEffect(Cue::Over);
    }
    // Otherwise the game waits for a column, silently.
}

}  // namespace zarn
