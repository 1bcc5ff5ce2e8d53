#include "game/engine_steps.h"

namespace zarn {

namespace {
constexpr int32_t BlinkSteps = 4;
}

void BlinkStep(Engine& engine) {
    FieldRecord& record = engine.Record;
    CancelTimer(engine, GameTimer::Blink);
    engine.Host.DrawBlink(record.StepCount % 2 == 1);
    ++record.StepCount;
    if (record.StepCount < BlinkSteps) {
        ArmTimer(engine, GameTimer::Blink);
        return;
    }
    record.StepCount = 0;
    // The new score shows only now, as the lines vanish.
    engine.Host.UpdateScoreTitle();
    CollapseMarked(engine);
}

void CollapseMarked(Engine& engine) {
    FieldRecord& record = engine.Record;
    for (auto& cells : record.Board) {
        // Walking down, every Marked cell above the current row is already gone, so
        // what falls into it has been looked at.
        for (int32_t row = 0; row < record.Rows; ++row) {
            if (cells[row] != CellMarked) continue;
            for (int32_t k = row; k > 0; --k) cells[k] = cells[k - 1];
            cells[0] = CellEmpty;
        }
    }
    engine.Host.DrawBoard();
    ArmTimer(engine, GameTimer::Feed);
}

}  // namespace zarn
