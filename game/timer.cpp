#include "game/engine_steps.h"

namespace zarn {

void ArmTimer(Engine& engine, uint32_t id, uint32_t periodMs) {
    while (!engine.Host.ArmPlatformTimer(id, periodMs)) {
        if (!engine.Host.AskTimerRetry()) break;
    }
    // Set even after Cancel: column input then stays blocked and the game stands still
    // until StartGame or ClearRecord cancels the timer that never ran.
    engine.Record.ActiveTimer = id;
}

void CancelTimer(Engine& engine, uint32_t id) {
    engine.Host.CancelPlatformTimer(id);
    engine.Record.ActiveTimer = 0;
}

}  // namespace zarn
