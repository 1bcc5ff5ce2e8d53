#pragma once
// The events that drive a game. Each is handled to its end before the next is taken,
// all on the user-interface thread.
#include "game/field_record.h"
#include "game/game_host.h"
#include "game/game_settings.h"

namespace zarn {

// What one engine call works on: the field's record, its host and the process-wide values.
struct Engine {
    FieldRecord& Record;
    GameHost& Host;
    GameSettings& Settings;
};

void InitRecord(Engine& engine);             // the record at field creation: Idle, empty board
void StartGame(Engine& engine);              // start or restart, in every state
void ColumnInput(Engine& engine, int32_t column);  // ignored unless a game waits
void DispatchTimer(Engine& engine, uint32_t timerId);
void ResetRecord(Engine& engine);            // after a level or white-block change
void ReleaseRecord(Engine& engine);          // cancels an armed timer

// Exposed for the engine's own tests and the benchmark.
int32_t GenerateBlock(uint32_t& seed, int32_t colourCount);
void ArmTimer(Engine& engine, uint32_t id, uint32_t periodMs);
void ClearBoard(FieldRecord& record);
void FeedStep(Engine& engine);
void LiftColumn(Engine& engine, int32_t column);
void ScanLines(Engine& engine);
void BlinkStep(Engine& engine);
void CollapseMarked(Engine& engine);
void SweepStep(Engine& engine);
void AdvanceSweep(Engine& engine, int32_t frame);

}  // namespace zarn
