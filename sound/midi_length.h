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
// bytes are no Standard MIDI File (no header, no track, a division of 0) or play for no
// time at all (every track empty or broken at its first event, a tempo of 0).
std::optional<double> MidiPlayingSeconds(std::span<const uint8_t> bytes);

// How many samples at `rate` (instants of the output, one a stereo pair) a play of the
// piece lasts, or nothing when its length cannot be read or it is shorter than
// `shortest` samples. The loop restarts the piece at this
// count, so a piece over within one mixed buffer would restart at every buffer, building
// a synthesiser each time: such a file is no music to loop.
std::optional<uint64_t> MidiLoopSamples(std::span<const uint8_t> bytes, int rate, uint64_t shortest);

}  // namespace zarn
