#include "game/engine_steps.h"

namespace zarn {

void ArmTimer(Engine& engine, GameTimer timer) {
    while (!engine.Host.ArmPlatformTimer(timer, TimerPeriodMs(timer))) {
        if (!engine.Host.AskTimerRetry()) break;
    }
    // Set even after Cancel: column input then stays blocked and the game stands still
    // until StartGame or ClearRecord cancels the timer that never ran.
    engine.Record.ActiveTimer = TimerNumber(timer);
}

void CancelTimer(Engine& engine, GameTimer timer) {
    engine.Host.CancelPlatformTimer(timer);
    engine.Record.ActiveTimer = 0;
}

}  // namespace zarn
