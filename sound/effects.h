#pragma once
// The sound effects and the rule by which one may cut in on another.
#include <cstdint>

#include "game/field_record.h"  // the effect numbers the engine cues: SoundStart..SoundOver
#include "session/session.h"

namespace zarn {

// Cues effect `number` (0..EffectCount - 1) when wave audio is usable and the effects are on.
void PlayEffect(Session& session, int32_t number);

}  // namespace zarn
