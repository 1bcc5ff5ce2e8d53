#pragma once
// The effects of a game: start, conveyor slide, line erase and game over.
#include "session/effect_table.h"
#include "tools/sounds/wave_file.h"

namespace zarn::sounds {

Samples StartSound();
Samples SlideSound();  // shorter than the 50 ms between two conveyor steps
Samples EraseSound();
Samples OverSound();

// Each effect's sound, by cue number; it is written under the effect's default file name.
inline constexpr Samples (*EffectSounds[])() = {StartSound, SlideSound, EraseSound, OverSound};
static_assert(sizeof EffectSounds / sizeof EffectSounds[0] == zarn::EffectCount, "a sound for every effect");

}  // namespace zarn::sounds
