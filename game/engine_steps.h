#pragma once
// The engine's inside: the steps its events are made of, shared between the engine's own
// files, and open to its tests and benchmark, which drive one step at a time. Whoever
// hosts a game uses engine.h only.
#include "game/engine.h"

namespace zarn {

int32_t GenerateBlock(uint32_t& seed, int32_t colourCount);
void ClearBoard(FieldRecord& record);
void FeedStep(Engine& engine);
void LiftColumn(Engine& engine, int32_t column);
void ScanLines(Engine& engine);
void BlinkStep(Engine& engine);
void CollapseMarked(Engine& engine);
void SweepStep(Engine& engine);
void AdvanceSweep(Engine& engine, int32_t step);

// The one-timer rule: a step arms the timer that runs the next, and every step stops the
// timer that woke it before it touches the record.
// A timer runs at its own period.
void ArmTimer(Engine& engine, GameTimer timer);
void CancelTimer(Engine& engine, GameTimer timer);

}  // namespace zarn
