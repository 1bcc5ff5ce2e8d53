#pragma once
// The sound effects and the rule by which one may cut in on another.
#include <cstdint>

#include "game/field_record.h"  // the effect numbers the engine cues: SoundStart..SoundOver
#include "session/session.h"

namespace zarn {

// Cues effect `number` (0..EffectCount - 1) on `player` when wave audio is usable and the
// effects are on; `effects` remembers it for the next cue's cut-in rule.
void PlayEffect(WavePlayer& player, const OptionSet& options, const FilePaths& paths, EffectState& effects,
                int32_t number);

}  // namespace zarn
