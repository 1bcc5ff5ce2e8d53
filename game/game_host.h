#pragma once
// Everything the engine asks of the world outside it. The game's controller implements
// this; tests implement it with a recorder. The drawing calls read the record the
// engine works on, so they carry no board data of their own.
#include <cstdint>

#include "game/cue.h"
#include "game/game_timer.h"

namespace zarn {

class GameHost {
public:
    virtual ~GameHost() = default;

    // A repeating platform timer whose expiry comes back as DispatchTimer(timer).
    // May fail; the engine only calls it through ArmTimer.
    virtual bool ArmPlatformTimer(GameTimer timer, uint32_t periodMs) = 0;
    virtual void CancelPlatformTimer(GameTimer timer) = 0;  // harmless when not armed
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
};

}  // namespace zarn
