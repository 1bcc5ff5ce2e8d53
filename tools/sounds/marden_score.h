#pragma once
// "Marden": the background music, a gentle 24-bar piece in C at 100 beats a minute
// that comes back to its beginning when it ends.
#include <vector>

#include "tools/sounds/midi_file.h"

namespace zarn::sounds {

std::vector<MidiTrack> MardenScore();

}  // namespace zarn::sounds
