#pragma once
// The four effects of a game: start, conveyor slide, line erase and game over.
#include "tools/sounds/wave_file.h"

namespace zarn::sounds {

Samples StartSound();
Samples SlideSound();  // shorter than the 50 ms between two conveyor steps
Samples EraseSound();
Samples OverSound();

}  // namespace zarn::sounds
