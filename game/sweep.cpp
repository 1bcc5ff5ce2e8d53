#include "game/engine_steps.h"

namespace zarn {

namespace {

// The sweep plays on the snapshot, so the board is empty, ready for the next game,
// from the first step on.
void MoveFieldToSnapshot(FieldRecord& record) {
    for (int32_t column = 0; column < ColumnCount; ++column) {
        for (int32_t row = 0; row < record.Rows; ++row) {
            record.Snapshot[column][row] = record.Board[column][row];
            record.Board[column][row] = CellEmpty;
        }
    }
}

void SinkSnapshot(FieldRecord& record, int32_t step) {
    for (auto& cells : record.Snapshot) {
        for (int32_t k = record.Rows - 1; k > step; --k) cells[k] = cells[k - 1];
        cells[step] = CellEmpty;
    }
}

// The conveyor running backwards: the bottom row leaves through the next-block window.
void CarryOutBottomRow(FieldRecord& record) {
    const int32_t bottom = record.Rows - 1;
    record.NextBlock = record.Snapshot[ColumnCount - 1][bottom];
    for (int32_t column = ColumnCount - 1; column > 0; --column) {
        record.Snapshot[column][bottom] = record.Snapshot[column - 1][bottom];
    }
    record.Snapshot[0][bottom] = CellEmpty;
}

}  // namespace

void SweepStep(Engine& engine) {
    FieldRecord& record = engine.Record;
    CancelTimer(engine, GameTimer::Sweep);
    engine.Host.StopMusic();  // every step; only the first finds music playing
    if (record.StepCount == 0) MoveFieldToSnapshot(record);
    AdvanceSweep(engine, record.StepCount);
    ++record.StepCount;
    if (record.StepCount > record.Rows + 3) {
        record.StepCount = 0;
        ArmTimer(engine, GameTimer::End);
    } else {
        ArmTimer(engine, GameTimer::Sweep);
    }
}

void AdvanceSweep(Engine& engine, int32_t step) {
    FieldRecord& record = engine.Record;
    if (step < record.Rows - 1) {
        SinkSnapshot(record, step);
    } else {
        CarryOutBottomRow(record);
    }
    for (int32_t row = 0; row < record.Rows; ++row) {
        for (int32_t column = 0; column < ColumnCount; ++column) {
            engine.Host.DrawCell(column, row, record.Snapshot[column][row]);
        }
    }
    engine.Host.DrawNextArea();
}

}  // namespace zarn
