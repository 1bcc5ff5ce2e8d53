#include <algorithm>
#include <iterator>

#include "game/engine_steps.h"

namespace zarn {

namespace {

// A settings file may hold anything; the record must keep its rows inside the board
// and the colour count inside the weight table.
int32_t FieldRows(const GameSettings& settings) {
    return std::clamp(settings.RowCount, 4, static_cast<int32_t>(MaxRows));
}

int32_t FirstColourCount(const GameSettings& settings) {
    return std::clamp(settings.InitialColourCount, 4, 7);
}

void CancelArmedTimer(Engine& engine) {
    FieldRecord& record = engine.Record;
    if (record.ActiveTimer == 0) return;
    CancelTimer(engine, record.ActiveTimer);
    record.StepCount = 0;
}

void BeginGame(Engine& engine) {
    FieldRecord& record = engine.Record;
    CancelTimer(engine, TimerBegin);
    engine.Host.StartMusic();
    record.GameLevel = engine.Settings.Level;
    record.ColourCount = FirstColourCount(engine.Settings);
    record.Score = 0;
    record.PendingWhites = 0;
    record.NextBlock = GenerateBlock(engine.Settings.Seed, record.ColourCount);
    engine.Host.DrawNextArea();
    engine.Host.UpdateScoreTitle();
    record.Flags &= ~ChainFlag;
    ArmTimer(engine, TimerFeed, TimerPeriodMs[TimerFeed]);
}

void EndGame(Engine& engine) {
    FieldRecord& record = engine.Record;
    CancelTimer(engine, TimerEnd);
    record.NextBlock = NextIdle;
    engine.Host.DrawNextArea();
    engine.Host.GameEnded(record.GameLevel, record.Score);
    // The title keeps the final score while the dialog is open.
    engine.Host.RestoreBaseTitle();
}

using TimerStep = void (*)(Engine&);
constexpr TimerStep TimerSteps[] = {nullptr, BeginGame, FeedStep, BlinkStep, SweepStep, EndGame};

}  // namespace

void ClearBoard(FieldRecord& record) {
    // All ten rows, not just the used ones, so a later level with more rows starts clean.
    for (auto& column : record.Board) std::fill(std::begin(column), std::end(column), CellEmpty);
    record.NextBlock = NextIdle;
}

void InitRecord(Engine& engine) {
    FieldRecord& record = engine.Record;
    record = FieldRecord{};  // ReadyFlag clear until the tile sheet loads
    record.GameLevel = engine.Settings.Level;
    record.Rows = FieldRows(engine.Settings);
    ClearBoard(record);
}

void StartGame(Engine& engine) {
    FieldRecord& record = engine.Record;
    CancelArmedTimer(engine);
    if (GameInProgress(record)) {
        engine.Host.StopMusic();
        ClearBoard(record);
        engine.Host.DrawBoard();
        engine.Host.RestoreBaseTitle();
    }
    record.NextBlock = CellEmpty;
    engine.Host.DrawNextArea();
    ArmTimer(engine, TimerBegin, TimerPeriodMs[TimerBegin]);
    engine.Host.PlayEffect(Cue::Start);
}

void ColumnInput(Engine& engine, int32_t column) {
    FieldRecord& record = engine.Record;
    if (!GameInProgress(record) || record.ActiveTimer != 0) return;
    if (column < 0 || column >= ColumnCount) return;
    LiftColumn(engine, column);
    record.Flags &= ~ChainFlag;
    ArmTimer(engine, TimerFeed, TimerPeriodMs[TimerFeed]);
}

void DispatchTimer(Engine& engine, uint32_t timerId) {
    if (timerId < TimerBegin || timerId > TimerEnd) return;
    // An expiry that is not the armed timer's is a leftover of a timer already
    // stopped; running its step would, for instance, enter one score twice.
    if (timerId != engine.Record.ActiveTimer) return;
    TimerSteps[timerId](engine);
}

void ClearRecord(Engine& engine) {
    FieldRecord& record = engine.Record;
    CancelArmedTimer(engine);
    record.Rows = FieldRows(engine.Settings);
    ClearBoard(record);
    engine.Host.DrawBoard();
    engine.Host.RestoreBaseTitle();
}

void ReleaseRecord(Engine& engine) {
    if (engine.Record.ActiveTimer != 0) CancelTimer(engine, engine.Record.ActiveTimer);
}

}  // namespace zarn
