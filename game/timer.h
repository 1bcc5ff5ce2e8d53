#pragma once
// The engine's own half of the one-timer rule: every step stops the timer that woke it
// before it touches the record.
#include "game/engine.h"

namespace zarn {

void CancelTimer(Engine& engine, uint32_t id);

}  // namespace zarn
