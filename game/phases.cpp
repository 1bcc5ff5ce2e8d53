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
    const std::optional<GameTimer> armed = ArmedTimer(record);
    if (!armed) return;
    CancelTimer(engine, *armed);
    record.StepCount = 0;
}

void BeginGame(Engine& engine) {
    FieldRecord& record = engine.Record;
    CancelTimer(engine, GameTimer::Begin);
    engine.Host.StartMusic();
    record.GameLevel = engine.Settings.Level;
    record.ColourCount = FirstColourCount(engine.Settings);
    record.Score = 0;
    record.PendingWhites = 0;
    record.NextBlock = GenerateBlock(engine.Settings.Seed, record.ColourCount);
    engine.Host.DrawNextArea();
    engine.Host.UpdateScoreTitle();
    record.Flags &= ~ChainFlag;
    ArmTimer(engine, GameTimer::Feed);
}

// The record keeps the game's figures until the next one begins.
EndedGame EndGame(Engine& engine) {
    FieldRecord& record = engine.Record;
    CancelTimer(engine, GameTimer::End);
    record.NextBlock = NextIdle;
    engine.Host.DrawNextArea();
    return {record.GameLevel, record.Score};
}

}  // namespace

void ClearBoard(FieldRecord& record) {
    // All MaxRows rows, not just the used ones, so a later level with more rows starts clean.
    for (auto& column : record.Board) std::fill(std::begin(column), std::end(column), CellEmpty);
    record.NextBlock = NextIdle;
}

FieldRecord FreshRecord(const GameSettings& settings) {
    FieldRecord record{};  // ReadyFlag clear until the tile sheet loads
    record.GameLevel = settings.Level;
    record.Rows = FieldRows(settings);
    ClearBoard(record);
    return record;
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
    ArmTimer(engine, GameTimer::Begin);
    engine.Host.PlayEffect(Cue::Start);
}

void ColumnInput(Engine& engine, int32_t column) {
    FieldRecord& record = engine.Record;
    if (!GameInProgress(record) || record.ActiveTimer != 0) return;
    if (column < 0 || column >= ColumnCount) return;
    LiftColumn(engine, column);
    record.Flags &= ~ChainFlag;
    ArmTimer(engine, GameTimer::Feed);
}

std::optional<EndedGame> DispatchTimer(Engine& engine, GameTimer timer) {
    // An expiry that is not the armed timer's is a leftover of a timer already
    // stopped; running its step would, for instance, end one game twice.
    if (engine.Record.ActiveTimer != TimerNumber(timer)) return std::nullopt;
    // Each timer's step; no default, so a timer without one does not build.
    switch (timer) {
        case GameTimer::Begin:
            BeginGame(engine);
            break;
        case GameTimer::Feed:
            FeedStep(engine);
            break;
        case GameTimer::Blink:
            BlinkStep(engine);
            break;
        case GameTimer::Sweep:
            SweepStep(engine);
            break;
        case GameTimer::End:
            return EndGame(engine);
    }
    return std::nullopt;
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
    if (const std::optional<GameTimer> armed = ArmedTimer(engine.Record)) CancelTimer(engine, *armed);
}

}  // namespace zarn
