#pragma once
// The sound effects and the rule by which one may cut in on another.
#include "game/cue.h"
#include "session/session.h"

namespace zarn {

// Cues effect `cue` on `player` when wave audio is usable and the effects are on;
// `effects` remembers it for the next cue's cut-in rule. A number that is no cue plays
// nothing.
void PlayEffect(WavePlayer& player, const OptionSet& options, const FilePaths& paths, EffectState& effects, Cue cue);

}  // namespace zarn
