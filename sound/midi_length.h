#pragma once
// How long a Standard MIDI File plays: the last track's end through the file's own
// tempo map. The synthesiser reports the end only once its voices have died out,
// seconds after the music itself is over, so the loop takes the end from here.
//
// The bytes come from a file the user names: every read is bounded by them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace zarn {

// Seconds from the first tick to the end of the longest track, or nothing when the
// bytes are no Standard MIDI File (no header, no track, a division of 0).
std::optional<double> MidiPlayingSeconds(std::span<const uint8_t> bytes);

}  // namespace zarn
