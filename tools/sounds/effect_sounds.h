#pragma once
// The effects of a game: a sound for each of game/cue.h's cues.
#include "session/effect_table.h"
#include "tools/sounds/wave_file.h"

namespace zarn::sounds {

// A cue's sound, written under its row's default file name. No default: a cue without a
// sound does not build.
Samples SoundOf(Cue cue);

}  // namespace zarn::sounds
