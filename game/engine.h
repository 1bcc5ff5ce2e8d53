#pragma once
// The events that drive a game: the engine as its controller sees it. Each is handled
// to its end before the next is taken, all on the user-interface thread. The steps the
// events are made of are in engine_steps.h, for the engine's own files and its tests.
#include <optional>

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

// A game the step just taken has ended, at the level it was played at and with its score.
// The step has drawn its last; entering the score and showing the table are the
// controller's, once the step has returned, so that no step waits on a dialog.
struct EndedGame {
    int32_t Level;
    int32_t Score;
    friend bool operator==(const EndedGame&, const EndedGame&) = default;
};

// The record at field creation: Idle, an empty board of the level's rows.
FieldRecord FreshRecord(const GameSettings& settings);
void StartGame(Engine& engine);              // start or restart, in every state
void ColumnInput(Engine& engine, int32_t column);  // ignored unless a game waits
// Ignored unless that timer is armed.
[[nodiscard]] std::optional<EndedGame> DispatchTimer(Engine& engine, GameTimer timer);
void ClearRecord(Engine& engine);            // after a level or white-block change
void ReleaseRecord(Engine& engine);          // cancels an armed timer

}  // namespace zarn
