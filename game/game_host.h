#pragma once
// Everything the engine asks of the world outside it. The game's controller implements
// this; tests implement it with a recorder. The drawing calls read the record the
// engine works on, so they carry no board data of their own.
#include <cstdint>

#include "game/cue.h"

namespace zarn {

class GameHost {
public:
    virtual ~GameHost() = default;

    // A repeating platform timer whose expiry comes back as DispatchTimer(id).
    // May fail; the engine only calls it through ArmTimer.
    virtual bool ArmPlatformTimer(uint32_t id, uint32_t periodMs) = 0;
    virtual void CancelPlatformTimer(uint32_t id) = 0;  // harmless when not armed
    // "タイマーを使用できません" with Retry and Cancel; true means Retry.
    virtual bool AskTimerRetry() = 0;

    virtual void DrawBoard() = 0;
    virtual void DrawNextArea() = 0;
    virtual void DrawBottomRow(int32_t column) = 0;
    virtual void DrawColumn(int32_t column) = 0;
    virtual void DrawBlink(bool shown) = 0;
    virtual void DrawCell(int32_t column, int32_t row, int32_t tile) = 0;

    virtual void UpdateScoreTitle() = 0;   // level and Score of the game
    virtual void RestoreBaseTitle() = 0;

    virtual void PlayEffect(Cue cue) = 0;
    virtual void StartMusic() = 0;
    virtual void StopMusic() = 0;

    virtual bool WhiteBlockOn() const = 0;

    // A game at `level` ended with `score`: the host enters it into that level's table,
    // keeps it as the last finished game's score and shows the high-score dialog
    // modally, returning when the dialog closes.
    virtual void GameEnded(int32_t level, int32_t score) = 0;
};

}  // namespace zarn
